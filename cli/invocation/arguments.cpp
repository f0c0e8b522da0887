/*
 * Turns the program's arguments into Options using one option table. Each row of the table carries
 * a callback that stores its value, and UsageText prints its help from the same rows.
 * ParseArguments first checks whether the first word is the test word. It then walks the words: it
 * splits "--name=value", takes the next word when an option needs a value, and collects positional
 * words. After the loop it checks the number limits and which options the chosen kind of run
 * allows. UsageText and ExitStatusTable both list the rows of exit_status::kStatuses.
 */
#include "cli/invocation/arguments.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>
#include <utility>

#include "cli/invocation/exit_status.h"
#include "selvane_version.h"

namespace cli {
namespace {

// One row per option. `apply` stores the value into Options and gets "" for a switch; the "--" row
// has a null `apply` because ParseArguments handles that word before any lookup.
struct CommandLineOption {
  std::string_view longName;
  std::string_view shortName;  // may be empty
  std::string_view valueName;  // empty for a switch
  std::string_view help;
  std::function<void(Options&, const std::string&)> apply;
};

void Set(std::optional<std::string>& field, const std::string& value) { field = value; }

// The whole text as a number; 0 for anything else, which the limits below refuse.
template <typename Number>
Number ParseNumber(const std::string& text) {
  // from_chars takes no leading blanks or '+'. "10s" stops at 's' and "-5" fails for size_t, so
  // both give 0; "-5" as a double parses and is refused later by the above-0 check.
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : Number{};
}

// The answers --missing-entry accepts; anything else is a usage error.
constexpr std::string_view kMissingEntryNull = "null";
// Comparing with this alone is enough in `apply`, because ParseArguments rejects every other
// answer before `apply` runs.
constexpr std::string_view kMissingEntryError = "error";

// Recognised only as the very first argument.
constexpr std::string_view kTestWord = "test";

// The array size must equal the number of rows. The table is a function-local static, built on the
// first call and shared by parsing and help.
const std::array<CommandLineOption, 21>& OptionTable() {
  static const std::array<CommandLineOption, 21> table = {{
      {"--document", "-d", "FILE", "the document to work on (default: the built-in sample)",
       [](Options& o, const std::string& v) { Set(o.documentPath, v); }},
      {"--script", "-s", "FILE", "run the command lines of FILE (also given as the one positional argument)",
       [](Options& o, const std::string& v) { Set(o.scriptPath, v); }},
      {"--command", "-c", "LINE", "run one command line; may be repeated; runs before a script",
       [](Options& o, const std::string& v) { o.commands.push_back(v); }},
      {"--save", "", "FILE", "write the resulting document to FILE",
       [](Options& o, const std::string& v) { Set(o.savePath, v); }},
      {"--picture", "", "FILE",
       "after a successful run, write an SVG picture of the arts' appearances to FILE",
       [](Options& o, const std::string& v) { Set(o.picturePath, v); }},
      {"--picture-art", "", "NAME", "only this art in the --picture (may be repeated)",
       [](Options& o, const std::string& v) { o.pictureArts.push_back(v); }},
      {"--report", "", "FILE",
       "write an HTML page of the run to FILE: commands, answers, edits before and after",
       [](Options& o, const std::string& v) { Set(o.reportPath, v); }},
      {"--module", "", "PATH", "the module file to load (default: the one beside this program)",
       [](Options& o, const std::string& v) { Set(o.modulePath, v); }},
      {"--timeout", "", "SECONDS", "stop a .js program still running after SECONDS (default 10)",
       [](Options& o, const std::string& v) { o.timeoutSeconds = ParseNumber<double>(v); }},
      {"--memory-limit", "", "MIB", "what a .js program may allocate, in MiB (default 256)",
       [](Options& o, const std::string& v) { o.memoryLimitMiB = ParseNumber<std::size_t>(v); }},
      {"--strict", "", "", "an unknown command name is an error at its line, not a warning",
       [](Options& o, const std::string&) { o.strict = true; }},
      {"--junit", "", "FILE", "with test: also write a JUnit XML report to FILE",
       [](Options& o, const std::string& v) { Set(o.junitPath, v); }},
      {"--raw", "", "", "print the module's answers exactly as written",
       [](Options& o, const std::string&) { o.raw = true; }},
      {"--trace", "", "", "print every host call the module makes",
       [](Options& o, const std::string&) { o.trace = true; }},
      {"--json", "", "", "print one JSON object per command",
       [](Options& o, const std::string&) { o.json = true; }},
      {"--quiet", "-q", "", "print only the answers and errors, not the appearance after each edit",
       [](Options& o, const std::string&) { o.quiet = true; }},
      {"--refuse-suite", "", "NAME", "the host refuses the suite NAME (for testing a failed start-up)",
       [](Options& o, const std::string& v) { o.refusedSuites.push_back(v); }},
      {"--missing-entry", "", "ANSWER",
       "how the host says an entry is not there: null (0 and a null handle, the default) or error "
       "(an error code, the output untouched); for testing",
       [](Options& o, const std::string& v) { o.missingEntryIsError = v == kMissingEntryError; }},
      {"--help", "-h", "", "show this text", [](Options& o, const std::string&) { o.help = true; }},
      {"--version", "", "", "show the release of the program and its module",
       [](Options& o, const std::string&) { o.version = true; }},
      {"--", "", "", "ends the options; the words after the script are the .js program's args", nullptr},
  }};
  return table;
}

// Matches the long or the short name. The returned pointer points into the static table and stays
// valid for the whole run.
const CommandLineOption* FindOption(std::string_view name) {
  const auto& table = OptionTable();
  const auto it = std::find_if(table.begin(), table.end(), [name](const CommandLineOption& option) {
    return option.longName == name || (!option.shortName.empty() && option.shortName == name);
  });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace

std::variant<Options, UsageError> ParseArguments(std::span<const char* const> arguments) {
  Options options;
  std::vector<std::string> positional;
  bool optionsEnded = false;
  // `selvane-host test PATH...` runs test programs; a script file named "test" is `./test`.
  options.testRun = !arguments.empty() && std::string_view(arguments[0]) == kTestWord;
  // In a test run the "test" word itself is skipped.
  for (std::size_t i = options.testRun ? 1 : 0; i < arguments.size(); ++i) {
    std::string word = arguments[i];
    // After `--` the first word is the script when none was named yet; the rest belong to the program.
    if (optionsEnded && (options.scriptPath || !positional.empty())) {
      options.programArguments.push_back(word);
      continue;
    }
    // A lone "-" has fewer than 2 bytes, so it counts as a positional word, not an option.
    if (optionsEnded || word.size() < 2 || word.front() != '-') {
      positional.push_back(word);
      continue;
    }
    // "--" is also a table row only so that help lists it; it never reaches FindOption.
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    std::optional<std::string> value;
    // Only long options split at '='. "-d=x" is looked up whole and fails as an unknown option,
    // while "--save=" gives an empty value.
    if (const auto equals = word.find('='); word.starts_with("--") && equals != std::string::npos) {
      value = word.substr(equals + 1);
      word.resize(equals);
    }
    const CommandLineOption* option = FindOption(word);
    if (option == nullptr) return UsageError{"unknown option " + word};
    // A switch refuses "=value". A value option takes the next word as it stands, so `-c -q` runs
    // "-q" as a command line.
    if (option->valueName.empty()) {
      if (value) return UsageError{word + " takes no value"};
    } else if (!value) {
      if (i + 1 >= arguments.size()) return UsageError{word + " needs " + std::string(option->valueName)};
      value = arguments[++i];
    }
    // `*value` is set at this point because --missing-entry has a value name.
    if (option->longName == "--missing-entry" && *value != kMissingEntryNull &&
        *value != kMissingEntryError) {
      return UsageError{"--missing-entry takes null or error, not " + *value};
    }
    // Switches get "" since their lambdas ignore the value.
    option->apply(options, value.value_or(""));
  }
  // The negated test also refuses NaN. isfinite refuses an infinite value, which from_chars can
  // produce from text such as "inf". Text that did not parse arrived here as 0.
  if (!(options.timeoutSeconds > 0) || !std::isfinite(options.timeoutSeconds)) {
    return UsageError{"--timeout needs a number of seconds above 0"};
  }
  // 1 << 20 is 1048576, the largest accepted count of MiB.
  if (options.memoryLimitMiB == 0 || options.memoryLimitMiB > (std::size_t{1} << 20)) {
    return UsageError{"--memory-limit needs a whole number of MiB from 1 to 1048576"};
  }
  if (!options.pictureArts.empty() && !options.picturePath) {
    return UsageError{"--picture-art needs --picture FILE"};
  }
  // A test run refuses options that name a single script or its outputs, and all positional words
  // become the test paths. Program arguments after "--" are still collected.
  if (options.testRun) {
    for (const auto& [given, name] :
         {std::pair{!options.commands.empty(), "-c"}, std::pair{options.scriptPath.has_value(), "--script"},
          std::pair{options.savePath.has_value(), "--save"}, std::pair{options.json, "--json"},
          std::pair{options.picturePath.has_value(), "--picture"},
          std::pair{options.reportPath.has_value(), "--report"}}) {
      if (given) return UsageError{std::string(name) + " cannot be used with test"};
    }
    options.testPaths = std::move(positional);
    return options;
  }
  // --junit is accepted only together with the test word.
  if (options.junitPath)
    return UsageError{"--junit is for test runs: selvane-host test --junit FILE PATH..."};
  // The second positional word is the one named in the message; extra words for a program belong
  // after "--".
  if (positional.size() > 1) {
    return UsageError{"more than one script file: " + positional[1] + " (a program's arguments go after --)"};
  }
  if (!positional.empty()) {
    // Example: `-s a.txt b.txt` is refused, because the script would then be given twice.
    if (options.scriptPath) return UsageError{"a script is given twice: " + positional.front()};
    options.scriptPath = positional.front();
  }
  return options;
}

// Builds the help text. Each option's help follows its names, and the exit statuses come last, in
// table order.
std::string UsageText() {
  std::string text =
      "usage: selvane-host [options] [SCRIPT] [-- PROGRAM-ARGUMENTS...]\n"
      "       selvane-host test [options] [PATH...] [-- PROGRAM-ARGUMENTS...]\n"
      "Loads the Selvane module into a simulated application, builds a document and runs\n"
      "command lines against it: from -c options, then from SCRIPT, or else from standard input.\n"
      "A command line is: command [argument] [@art]; the command 'help' lists them.\n"
      "A SCRIPT ending in .js is run as a JavaScript program instead (see docs/scripting.md); the words\n"
      "after -- are its args.\n"
      "'test' runs each PATH's *.test.js programs (default: the current folder) as a test "
      "suite.\n\noptions:\n";
  for (const CommandLineOption& option : OptionTable()) {
    std::string head = "  " + std::string(option.longName);
    if (!option.shortName.empty()) head += ", " + std::string(option.shortName);
    if (!option.valueName.empty()) head += " " + std::string(option.valueName);
    // Pads each head to column 28 and leaves at least one blank. "  --quiet, -q" has 13 bytes and
    // gets 15 blanks; a longer head gets just one.
    head.resize(std::max<std::size_t>(head.size() + 1, 28), ' ');
    text += head + std::string(option.help) + "\n";
  }
  text += "\nexit status:\n";
  for (const exit_status::ExitStatus& row : exit_status::kStatuses) {
    std::string number = "  " + std::to_string(row.status);
    // Numbers are padded to 8 columns, so "  130" gets three blanks.
    number.resize(8, ' ');
    text += number + std::string(row.what) + "\n";
  }
  return text;
}

// One Markdown row per status, joining `what` and `details` with ": ", for example "| 0 | the run
// completed: every line ran, ... |".
std::string ExitStatusTable() {
  std::string table = "| Status | Meaning |\n|---|---|\n";
  for (const exit_status::ExitStatus& row : exit_status::kStatuses) {
    table += "| " + std::to_string(row.status) + " | " + std::string(row.what) + ": " +
             std::string(row.details) + " |\n";
  }
  return table;
}

std::string VersionText() { return std::string("selvane-host ") + SELVANE_VERSION + "\n"; }

}  // namespace cli
