/*
 * Checks, for every benchmark command on three styles, that the floor's replay makes the same host
 * calls the module made. Each pair runs in its own recording session. Every recorded message is
 * replayed with the host log recording, then compared line by line with the module's log after
 * handle numbers are blanked out. The measured message is replayed twice. After giving back, the
 * host's live parsers, paints, effects and strings must match their counts from before the
 * replays.
 */
#include "bench/floor_check.h"

#include <algorithm>
#include <exception>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "bench/bench_commands.h"
#include "bench/bench_styles.h"
#include "bench/host_call_floor.h"

namespace bench {
namespace {

// Handles are numbered in the order the host makes them; the two runs make them at different times.
std::vector<std::string> Normalised(const std::vector<sim::HostCall>& calls) {
  // A call such as "Release #12" becomes "Release #", so two logs compare equal whatever numbers
  // the host handed out.
  static const std::regex kNumbered("#[0-9]+");
  std::vector<std::string> lines;
  for (const sim::HostCall& call : calls) {
    lines.push_back(std::regex_replace(sim::FormatCall(call), kNumbered, "#"));
  }
  return lines;
}

sim::StyleValue ContentsOnlyStyle() {
  sim::StyleValue style;
  // A fill and a stroke with no colour plus one post effect; contents 1 places the contents
  // between the two paints.
  style.paints = {sim::MakeFill(sim::NoColour()), sim::MakeStroke(sim::NoColour())};
  style.post = {sim::EffectValue{"Shadow", true}};
  style.contents = 1;
  return style;
}

void WriteDifference(std::ostream& report, const std::vector<std::string>& module,
                     const std::vector<std::string>& floor) {
  // The four-iterator mismatch stops at the shorter log's end, so when one log is a prefix of the
  // other its side prints "(no more calls)". The index counts from 0.
  const auto [moduleAt, floorAt] = std::mismatch(module.begin(), module.end(), floor.begin(), floor.end());
  const auto index = moduleAt - module.begin();
  report << "  first difference at call " << index
         << "\n    module: " << (moduleAt != module.end() ? *moduleAt : "(no more calls)")
         << "\n    floor:  " << (floorAt != floor.end() ? *floorAt : "(no more calls)") << "\n";
}

// What the host holds that a replay makes: parsers, their paints and effects, strings.
struct Holdings {
  int32_t parsers, paints, effects, strings;
  bool operator==(const Holdings&) const = default;
};
Holdings HoldingsOf(BenchSession& session) {
  const sim::Document& document = session.host().document();
  return {document.LiveParsers(), document.LivePaints(), document.LiveEffects(),
          session.host().state().LiveStrings()};
}

// Answers whether the floor matched; `what` names the command and style in the report.
bool CheckCommand(const BenchCommand& command, const sim::StyleValue& style, const std::string& what,
                  std::ostream& report) {
  BenchSession session(style, ModuleTables::kRecording);
  Floor floor(session, command, true);
  sim::HostLog log = session.host().log();
  // Taken after the Floor's recording has shut the module down and before any replay, so a
  // difference counts only what the replays still hold after GiveBack.
  const Holdings before = HoldingsOf(session);
  bool agrees = true;
  // Recording is on only around the replay itself, so the host calls made by ResetArt never enter
  // the replayed log. An empty module log is reported, because two empty logs would otherwise
  // agree.
  const auto compare = [&](std::size_t message, const char* which) {
    log.SetRecording(true);
    log.Clear();
    floor.ReplayMessage(message);
    const std::vector<std::string> replayed = Normalised(log.Calls());
    log.SetRecording(false);
    // Puts the edited style back so the next message meets the art as it was when it was recorded,
    // as the Floor's constructor did.
    if (floor.Edits(message)) session.ResetArt();
    const std::vector<std::string> module = Normalised(floor.ModuleLog(message));
    if (module.empty()) {
      report << what << ": the module made no host call in its " << which << " message\n";
      agrees = false;
    } else if (module != replayed) {
      report << what << ": the floor differs from the module in its " << which << " message\n";
      WriteDifference(report, module, replayed);
      agrees = false;
    }
  };
  // The replays see the output string as the module's messages saw it, starting empty.
  session.EmptyOutput();
  for (std::size_t message = 0; message < floor.Messages(); ++message) {
    // With a preparing message Measured() is 2: messages 0, 1 and 2 are "preparing", "first" and
    // "measured". Without one Measured() is 1 and only "first" and "measured" occur.
    compare(message, message < floor.Measured() - 1 ? "preparing"
                     : message < floor.Measured()   ? "first"
                                                    : "measured");
  }
  // The second replay of the measured message is compared with the same module log, since that
  // message was recorded as every later one sees the session.
  compare(floor.Measured(), "repeated measured");
  floor.GiveBack();
  if (HoldingsOf(session) != before) {
    const Holdings after = HoldingsOf(session);
    report << what << ": after giving back the host holds " << after.parsers - before.parsers << " parsers, "
           << after.paints - before.paints << " paints, " << after.effects - before.effects << " effects and "
           << after.strings - before.strings << " strings more than before the replays\n";
    agrees = false;
  }
  return agrees;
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
      const std::string what = std::string(command.label) + " on the " + name + " style";
      try {
        // CheckCommand runs before the && so every pair is checked and reported even after an
        // earlier failure.
        allAgree = CheckCommand(command, style, what, report) && allAgree;
      } catch (const std::exception& error) {
        report << what << ": " << error.what() << "\n";
        allAgree = false;
      }
    }
  }
  return allAgree;
}

}  // namespace bench
