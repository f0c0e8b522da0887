/*
 * Turns what a host still has outstanding (live strings, style parsers and held suites) into
 * readable lines, listing each known suite by name and lumping holds of any other suites into one
 * total. HeldSuites gives only the names of the known suites still held, and Describe joins the
 * lines into one text; an empty list means nothing is left.
 */
#include "support/leftovers.h"

#include <array>

#include "frame/host_interface.h"

namespace test_support {
namespace {

// Every suite a host serves to this module; anything held beyond these is reported as a total.
constexpr std::array<const char*, 22> kKnownSuites = {
    kAccessSuiteName,
    kPluginsSuiteName,
    kNotifierSuiteName,
    kContextSuiteName,
    kUserSuiteName,
    kFilePathSuiteName,
    kFoldersSuiteName,
    kMenuSuiteName,
    kUnicodeStringSuiteName,
    kBlocksSuiteName,
    kFilterSuiteName,
    kLiveEffectSuiteName,
    kMdMemorySuiteName,
    kDictionarySuiteName,
    kMatchingArtSuiteName,
    kPathSuiteName,
    kRealMathSuiteName,
    kArtSuiteName,
    kStringFormatUtilsSuiteName,
    kArtStyleSuiteName,
    kArtStyleParserSuiteName,
    kDocumentSuiteName,
};

}  // namespace

// Each line reports one kind of leftover, so a host with nothing outstanding gives an empty
// vector.
std::vector<std::string> Leftovers(sim::Host& host) {
  std::vector<std::string> lines;
  if (const int strings = host.state().LiveStrings(); strings != 0) {
    lines.push_back(std::to_string(strings) + " host string(s) not disposed of");
  }
  if (const int parsers = host.document().LiveParsers(); parsers != 0) {
    lines.push_back(std::to_string(parsers) + " style parser(s) not given back");
  }
  int named = 0;
  for (const char* suite : kKnownSuites) {
    if (const int held = host.state().Held(suite); held != 0) {
      named += held;
      lines.push_back("suite \"" + std::string(suite) + "\" held " + std::to_string(held) + " time(s)");
    }
  }
  // TotalHeld counts holds of any name, so taking away the named ones leaves holds of suites
  // outside the list: a total of 5 with 3 named gives 2.
  if (const int others = host.state().TotalHeld() - named; others != 0) {
    lines.push_back(std::to_string(others) + " acquisition(s) of other suites not released");
  }
  return lines;
}

std::vector<std::string> HeldSuites(sim::Host& host) {
  std::vector<std::string> held;
  for (const char* suite : kKnownSuites) {
    if (host.state().Held(suite) != 0) {
      held.emplace_back(suite);
    }
  }
  return held;
}

std::string Describe(const std::vector<std::string>& leftovers) {
  std::string text;
  for (const std::string& line : leftovers) {
    // The separator goes before every line but the first: {"a", "b"} gives "a; b".
    text += text.empty() ? line : "; " + line;
  }
  return text;
}

}  // namespace test_support
