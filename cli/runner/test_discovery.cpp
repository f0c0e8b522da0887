/*
 * Turns the paths given to a test run into the list of programs to run, and names each program's
 * own document. FindTestPrograms checks each path: it takes a .js file as it is and walks a folder
 * with ProgramsIn. It then drops repeats by their lexically normal form. PathOf and TextOf convert
 * paths to and from std::filesystem as UTF-8, so a name reads back as it was given.
 */
#include "cli/runner/test_discovery.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

#include "cli/io/file_reading.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTestEnding = ".test.js";

// A path as the user gave it, cut only when it is absurdly long.
std::string PathText(std::string_view text) { return Excerpt(text, 1024); }

// Paths travel as UTF-8 text through the program, on every system.
fs::path PathOf(const std::string& text) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string TextOf(const fs::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// Only `text` is folded to lower case, so `ending` must be given in lower case: "A.TEST.JS"
// matches ".test.js".
bool EndsWithFolded(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() &&
         std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// A folder's test programs, found below it without following links to folders (no cycles).
std::string ProgramsIn(const fs::path& folder, std::vector<std::string>& found) {
  std::error_code error;
  // skip_permission_denied leaves out sub-folders that cannot be opened instead of failing. Any
  // other error stops the walk and is returned.
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  std::vector<std::string> programs;
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // An error from is_regular_file is also written to `error`, which ends the loop and is
    // reported.
    if (it->is_regular_file(error) && EndsWithFolded(TextOf(it->path().filename()), kTestEnding)) {
      std::string text = TextOf(it->path());
      // A walk of "." yields "./a.test.js"; the prefix is cut, so the program is named
      // "a.test.js".
      if (text.starts_with("./")) text.erase(0, 2);
      programs.push_back(std::move(text));
    }
  }
  if (error) return TextOf(folder) + ": cannot read the folder: " + error.message();
  // Sorting happens per folder. Folders keep the order they were given in, and the programs inside
  // each folder are ordered by path.
  std::sort(programs.begin(), programs.end());
  found.insert(found.end(), programs.begin(), programs.end());
  return {};
}

}  // namespace

std::string OwnDocumentPath(const std::string& program) {
  // replace_extension swaps only the last extension: "a.test.js" becomes "a.test.json".
  return TextOf(PathOf(program).replace_extension(".json"));
}

std::string FindTestPrograms(const std::vector<std::string>& paths, std::vector<std::string>& programs) {
  const std::vector<std::string> given = paths.empty() ? std::vector<std::string>{"."} : paths;
  std::vector<std::string> found;
  for (const std::string& text : given) {
    std::error_code error;
    const fs::file_status status = fs::status(PathOf(text), error);
    // not_found is checked before `error`, because a missing path also sets the error. This lets a
    // missing path get its own message.
    if (status.type() == fs::file_type::not_found) return PathText(text) + ": no such test program or folder";
    if (error) return PathText(text) + ": cannot read it: " + error.message();
    if (fs::is_directory(status)) {
      if (std::string problem = ProgramsIn(PathOf(text), found); !problem.empty()) return problem;
    } else if (fs::is_regular_file(status) && EndsWithFolded(text, ".js")) {
      found.push_back(text);
    } else {
      return PathText(text) + ": not a .js program or a folder of *.test.js programs";
    }
  }
  std::set<std::string> seen;
  for (std::string& program : found) {
    // The first spelling of a program is kept. "a.js" and "./a.js" normalize to the same path, so
    // the second one is dropped.
    if (seen.insert(TextOf(PathOf(program).lexically_normal())).second)
      programs.push_back(std::move(program));
  }
  if (programs.empty()) {
    std::string where;
    for (const std::string& text : given) where += (where.empty() ? "" : ", ") + PathText(text);
    return "no *.test.js programs in " + where;
  }
  return {};
}

}  // namespace cli
