/*
 * Builds the JUnit XML text of a test run from its list of TestResult. VerdictOf maps each ending
 * to an element and a type, and both the suite counts and each testcase use that mapping. Every
 * string that comes from a program (paths, messages, output) goes through XmlEscaped, which relies
 * on AllowedCharacterAt, before it is inserted. Each testcase takes its name from FileName and its
 * class from ClassName of the program's path.
 */
#include "cli/runner/junit_report.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace cli {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::string_view kSuiteName = "selvane-host test";

// The length of the well-formed UTF-8 sequence at `at` whose character XML 1.0 allows, or 0.
std::size_t AllowedCharacterAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  // A single byte is allowed unless it is a control character other than tab, line feed or
  // carriage return. 0x7F is kept, since it is at least 0x20.
  if (lead < 0x80) return (lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r') ? 1 : 0;
  std::size_t length = 0;
  std::uint32_t code = 0;
  std::uint32_t least = 0;
  // Lead bytes 0xC0 and 0xC1 are left out because they could only begin an overlong two-byte form.
  // 0xF4 is the highest lead byte that can reach 0x10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is rejected, so a character truncated at the end of
  // captured output is replaced.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3Fu);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  const bool nonCharacter = code == 0xFFFE || code == 0xFFFF;
  // least rejects overlong forms. E0 80 80 decodes to 0, which is below 0x800, so 0 is returned.
  if (code < least || code > 0x10FFFF || surrogate || nonCharacter) return 0;
  return length;
}

// Fixed notation with three decimals: 1.5 seconds becomes "1.500".
std::string Seconds(double seconds) {
  std::array<char, 32> text{};
  const auto end =
      std::to_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed, 3).ptr;
  return std::string(text.data(), end);
}

// The folder part of a program's path, dotted as class names are, without "." and ".." steps:
// "tests/suite/a.test.js" -> "tests.suite", "../../examples/tests/a.test.js" -> "examples.tests".
std::string ClassName(const std::string& program) {
  std::string name;
  std::size_t start = 0;
  // Only the parts before each slash are visited, so the file name never enters the class name.
  // Both '/' and '\' count as separators.
  for (std::size_t slash = program.find_first_of("/\\"); slash != std::string::npos;
       start = slash + 1, slash = program.find_first_of("/\\", start)) {
    const std::string step = program.substr(start, slash - start);
    if (step.empty() || step == "." || step == "..") continue;
    name += (name.empty() ? "" : ".") + step;
  }
  // A program with no folder part, such as "a.test.js", is put in the class "tests".
  return name.empty() ? "tests" : name;
}

std::string FileName(const std::string& program) {
  const std::size_t slash = program.find_last_of("/\\");
  return slash == std::string::npos ? program : program.substr(slash + 1);
}

// The element a result gets, and its type attribute; empty for a program that passed.
struct Verdict {
  std::string_view element;
  std::string_view type;
};

Verdict VerdictOf(const TestResult& result) {
  switch (result.ending) {
    case ProgramEnding::kPassed:
      return {"", ""};
    case ProgramEnding::kSkipped:
      return {"skipped", ""};
    case ProgramEnding::kAssertionFailed:
      return {"failure", "AssertionError"};
    case ProgramEnding::kStoppedByLimit:
      // The type is "memory limit" only when the failure's kind says so. Any other limit stop,
      // including one with no failure, is called a timeout.
      return {"error",
              result.failure && result.failure->kind == FailureKind::kMemory ? "memory limit" : "timeout"};
    case ProgramEnding::kError:
      return {"error", "error"};
    case ProgramEnding::kInterrupted:
      return {"error", "interrupted"};
    case ProgramEnding::kCannotRun:
      return {"error", "cannot run"};
  }
  // Reached only for a value outside the listed enumerators.
  return {"error", "error"};
}

}  // namespace

std::string XmlEscaped(std::string_view text, XmlPlace place) {
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = AllowedCharacterAt(text, at);
    if (length == 0) {
      // Each rejected byte is replaced on its own and the scan moves on by one byte. A bad
      // three-byte run therefore gives three replacements, and the next valid character is still
      // found.
      escaped += kReplacement;
      ++at;
      continue;
    }
    // Only single-byte characters can match these cases. A multi-byte sequence starts with a lead
    // byte of 0xC2 or more, so it goes to default and is copied whole.
    switch (text[at]) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      // A parser turns a line end or tab of an attribute value into a blank, and a CR of any text
      // into a line feed: kept as references, they read back as they were.
      case '\n':
        escaped += place == XmlPlace::kAttribute ? "&#10;" : "\n";
        break;
      case '\r':
        escaped += "&#13;";
        break;
      case '\t':
        escaped += place == XmlPlace::kAttribute ? "&#9;" : "\t";
        break;
      default:
        escaped.append(text.substr(at, length));
    }
    at += length;
  }
  return escaped;
}

std::string JUnitReport(const std::vector<TestResult>& results, double seconds) {
  int failures = 0;
  int errors = 0;
  int skipped = 0;
  // Counting by element rather than by ending keeps the totals in step with the elements written
  // below. A timeout, an interrupt and a failed start all count as errors.
  for (const TestResult& result : results) {
    const std::string_view element = VerdictOf(result).element;
    failures += element == "failure";
    errors += element == "error";
    skipped += element == "skipped";
  }
  // The testsuites element and its single testsuite carry the same counts; only the testsuite also
  // carries skipped.
  const std::string counts = " tests=\"" + std::to_string(results.size()) + "\" failures=\"" +
                             std::to_string(failures) + "\" errors=\"" + std::to_string(errors) + "\"";
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += "<testsuites name=\"" + std::string(kSuiteName) + "\"" + counts + " time=\"" + Seconds(seconds) +
         "\">\n";
  xml += "  <testsuite name=\"" + std::string(kSuiteName) + "\"" + counts + " skipped=\"" +
         std::to_string(skipped) + "\" time=\"" + Seconds(seconds) + "\">\n";
  for (const TestResult& result : results) {
    xml += "    <testcase name=\"" + XmlEscaped(FileName(result.program), XmlPlace::kAttribute) +
           "\" classname=\"" + XmlEscaped(ClassName(result.program), XmlPlace::kAttribute) + "\" time=\"" +
           Seconds(result.seconds) + "\">\n";
    const Verdict verdict = VerdictOf(result);
    if (!verdict.element.empty()) {
      // A skipped program also carries a failure holding the skip's place and reason, so its
      // message appears here.
      const std::string message = result.failure ? result.failure->message : std::string();
      xml += "      <" + std::string(verdict.element) + " message=\"" +
             XmlEscaped(message, XmlPlace::kAttribute) + "\"";
      // Skipped gets no type attribute. The type strings are fixed ASCII, so they are not escaped.
      if (!verdict.type.empty()) xml += " type=\"" + std::string(verdict.type) + "\"";
      xml += ">" + (result.failure ? XmlEscaped(result.failure->Report(), XmlPlace::kContent) : std::string()) +
             "</" + std::string(verdict.element) + ">\n";
    }
    // Empty output writes no element. The runner clears out and err unless a report was asked for.
    if (!result.out.empty())
      xml += "      <system-out>" + XmlEscaped(result.out, XmlPlace::kContent) + "</system-out>\n";
    if (!result.err.empty())
      xml += "      <system-err>" + XmlEscaped(result.err, XmlPlace::kContent) + "</system-err>\n";
    xml += "    </testcase>\n";
  }
  xml += "  </testsuite>\n</testsuites>\n";
  return xml;
}

}  // namespace cli
