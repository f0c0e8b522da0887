#include "bench/floor_check.h"

#include <algorithm>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "bench/bench_commands.h"
#include "bench/bench_styles.h"

namespace bench {
namespace {

// Handles are numbered in the order the host makes them; the two runs make them at different times.
std::vector<std::string> Normalised(const std::vector<sim::HostCall>& calls) {
  static const std::regex kNumbered("#[0-9]+");
  std::vector<std::string> lines;
  for (const sim::HostCall& call : calls) {
    lines.push_back(std::regex_replace(sim::FormatCall(call), kNumbered, "#"));
  }
  return lines;
}

std::vector<std::string> ModuleCalls(const BenchCommand& command, const sim::StyleValue& style) {
  BenchSession session(style);
  session.host().log().SetRecording(true);
  PrepareModule(session, command);
  session.host().log().Clear();
  session.Script(command.selector, ArtFor(session, command));
  return Normalised(session.host().log().Calls());
}

std::vector<std::string> FloorCalls(const BenchCommand& command, const sim::StyleValue& style) {
  BenchSession session(style);
  session.host().log().SetRecording(true);
  FloorState floor;
  PrepareFloor(session, floor, command);
  session.host().log().Clear();
  floor.replay(floor);
  std::vector<std::string> calls = Normalised(session.host().log().Calls());
  ReleaseFloor(floor);
  return calls;
}

sim::StyleValue ContentsOnlyStyle() {
  sim::StyleValue style;
  style.paints = {sim::MakeFill(sim::NoColour()), sim::MakeStroke(sim::NoColour())};
  style.post = {sim::EffectValue{"Shadow", true}};
  style.contents = 1;
  return style;
}

void WriteDifference(std::ostream& report, const std::vector<std::string>& module,
                     const std::vector<std::string>& floor) {
  const auto [moduleAt, floorAt] = std::mismatch(module.begin(), module.end(), floor.begin(), floor.end());
  const auto index = moduleAt - module.begin();
  report << "  first difference at call " << index
         << "\n    module: " << (moduleAt != module.end() ? *moduleAt : "(no more calls)")
         << "\n    floor:  " << (floorAt != floor.end() ? *floorAt : "(no more calls)") << "\n";
}

}  // namespace

bool FloorMatchesModule(std::ostream& report) {
  const struct {
    const char* name;
    sim::StyleValue style;
  } kStyles[] = {
      {"typical", TypicalStyle()}, {"contents-only", ContentsOnlyStyle()}, {"10 entries", LargeStyle(10)}};

  bool allAgree = true;
  for (const auto& [name, style] : kStyles) {
    for (const BenchCommand& command : Commands()) {
      const std::vector<std::string> module = ModuleCalls(command, style);
      const std::vector<std::string> floor = FloorCalls(command, style);
      if (module.empty()) {
        allAgree = false;
        report << command.label << " on the " << name << " style: the module made no host call\n";
      } else if (module != floor) {
        allAgree = false;
        report << command.label << " on the " << name << " style: the floor differs from the module\n";
        WriteDifference(report, module, floor);
      }
    }
  }
  return allAgree;
}

}  // namespace bench
