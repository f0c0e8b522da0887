#include "cli/program/newer_syntax.h"

#include <regex>
#include <vector>

namespace cli {
namespace {

struct NewerConstruct {
  const char* pattern;  // on the line with its strings emptied and its comment removed
  const char* name;
};

// Most telling first: one line may hold several.
const NewerConstruct kNewerConstructs[] = {
    {"`", "a template string (`...`)"},
    {"=>", "an arrow function (=>)"},
    {R"(\bclass\s+[A-Za-z_$])", "a class"},
    {R"(\bfor\s*\(\s*(var|let|const)?\s*[A-Za-z_$][\w$]*\s+of\b)", "for...of"},
    {R"(\blet\s+[A-Za-z_$\[{])", "let"},
    {R"(\b(var|let|const)\s*[\[{])", "a destructuring declaration"},
    {R"(\.\.\.)", "spread or rest (...)"},
    {R"(\basync\s+function\b|\bawait\s)", "async/await"},
    {R"(\bfunction\s*\*|\byield\b)", "a generator (function*)"},
    {R"(\bfunction\b[^(]*\([^)]*=)", "a default parameter value"},
    {R"(\b(import|export)\b)", "a module (import/export)"},
};

// The line with the insides of '...' and "..." strings emptied and a // comment cut off. A template
// string's backquote is kept: it is one of the constructs looked for.
std::string CodeOf(std::string_view line) {
  std::string code;
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote != 0) {
      if (c == '\\') {
        ++i;
      } else if (c == quote) {
        quote = 0;
        code += c;
      }
      continue;
    }
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
    if (c == '\'' || c == '"') quote = c;
    code += c;
  }
  return code;
}

std::vector<std::string_view> Lines(std::string_view source) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= source.size()) {
    const std::size_t end = source.find('\n', start);
    lines.push_back(
        source.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string NewerSyntaxNear(std::string_view source, int line) {
  static const std::vector<std::regex> patterns = [] {
    std::vector<std::regex> made;
    for (const NewerConstruct& construct : kNewerConstructs) made.emplace_back(construct.pattern);
    return made;
  }();
  const std::vector<std::string_view> lines = Lines(source);
  for (int at = line; at >= 1 && at >= line - 2; --at) {
    if (static_cast<std::size_t>(at) > lines.size()) continue;
    const std::string code = CodeOf(lines[static_cast<std::size_t>(at) - 1]);
    for (std::size_t i = 0; i < patterns.size(); ++i) {
      if (std::regex_search(code, patterns[i])) return kNewerConstructs[i].name;
    }
  }
  return "";
}

}  // namespace cli
