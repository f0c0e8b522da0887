/*
 * Lists the script commands the benchmarks time, with the label each is reported under, the
 * selector and input text sent to the module, whether it edits the art's style, whether it
 * addresses the paste target, and what must be done before its first message. A compile-time check
 * ties this table to the module's own command list in both directions, so the build fails if
 * either side gains a command the other lacks. FindBenchCommand looks rows up by label. ArtFor
 * picks the addressed art, and PrepareModule readies the session once before any message is sent.
 */
#include "bench/bench_commands.h"

#include <cstring>

#include "bench/bench_styles.h"
#include "scripting/script_commands.h"

namespace bench {
namespace {

// Several rows share a selector and differ only in argument or preparation, as the three
// removeEffectsOfPaint rows do. Every label is distinct, so a label names exactly one row. Only
// the two pasteStyle rows set toTarget.
constexpr BenchCommand kCommands[] = {
    {"getKeyObject", "getKeyObject", "", false, false, Before::kNothing},
    {"getArtType", "getArtType", "", false, false, Before::kNothing},
    {"getGraphicStyleName", "getGraphicStyleName", "", false, false, Before::kNothing},
    {"getStyleString", "getStyleString", "", false, false, Before::kNothing},
    {"addFill", "addFill", "", true, false, Before::kNothing},
    {"addStroke", "addStroke", "", true, false, Before::kNothing},
    {"removePaint(0)", "removePaint", "0", true, false, Before::kNothing},
    {"movePaintTop(-1)", "movePaintTop", "-1", true, false, Before::kNothing},
    {"movePaintUp(-1)", "movePaintUp", "-1", true, false, Before::kNothing},
    {"movePaintBottom(0)", "movePaintBottom", "0", true, false, Before::kNothing},
    {"movePaintDown(0)", "movePaintDown", "0", true, false, Before::kNothing},
    {"moveContentsTop", "moveContentsTop", "", true, false, Before::kNothing},
    {"moveContentsBottom", "moveContentsBottom", "", true, false, Before::kNothing},
    {"moveContentsUp", "moveContentsUp", "", true, false, Before::kNothing},
    {"moveContentsDown", "moveContentsDown", "", true, false, Before::kNothing},
    {"moveLastEffectToPaint(pre)", "moveLastEffectToPaint", "pre", true, false, Before::kNothing},
    {"moveLastEffectToPaint(0)", "moveLastEffectToPaint", "0", true, false, Before::kNothing},
    {"focusPaint(0)", "focusPaint", "0", true, false, Before::kNothing},
    {"removeAllEffects", "removeAllEffects", "", true, false, Before::kNothing},
    {"removeEffectsOfPaint(pre)", "removeEffectsOfPaint", "pre", true, false, Before::kNothing},
    {"removeEffectsOfPaint(post)", "removeEffectsOfPaint", "post", true, false, Before::kNothing},
    {"removeEffectsOfPaint(0)", "removeEffectsOfPaint", "0", true, false, Before::kNothing},
    {"copyStyle", "copyStyle", "", false, false, Before::kCopy},
    {"pasteStyle", "pasteStyle", "", false, true, Before::kCopy},
    {"pasteStyle(rebuilt)", "pasteStyle", "", false, true, Before::kCopyUnusableStyle},
};

// Every row sends a command the module lists, and every command the module lists is measured.
constexpr bool EveryModuleCommandMeasured() {
  // The first pass requires each row's selector to be a command the module knows.
  for (const BenchCommand& command : kCommands) {
    if (selvane::FindScriptCommand(command.selector) == nullptr) {
      return false;
    }
  }
  // The second pass requires each listed command to be sent by at least one row, so a command
  // added to the module without a benchmark fails the build.
  for (const selvane::ScriptCommand& listed : selvane::kScriptCommands) {
    bool measured = false;
    for (const BenchCommand& command : kCommands) {
      measured = measured || listed.name == command.selector;
    }
    if (!measured) {
      return false;
    }
  }
  return true;
}
// Because the check is evaluated at compile time, a mismatch stops the build rather than producing
// a partial report.
static_assert(EveryModuleCommandMeasured(), "the benchmark's commands and the module's differ");

}  // namespace

std::span<const BenchCommand> Commands() { return kCommands; }

const BenchCommand* FindBenchCommand(const char* label) {
  for (const BenchCommand& command : kCommands) {
    // This is a linear scan that returns the first row with that exact label, or nullptr when none
    // matches, for example an unknown label passed to --instructions.
    if (std::strcmp(command.label, label) == 0) return &command;
  }
  return nullptr;
}

ArtHandle ArtFor(BenchSession& session, const BenchCommand& command) {
  return command.toTarget ? session.target() : session.art();
}

void PrepareModule(BenchSession& session, const BenchCommand& command) {
  // The input is set before any preparation message, so the copyStyle sent below also sees this
  // argument.
  session.SetInput(command.argument);
  if (command.before != Before::kNothing) {
    // The copy is always sent about the styled art, even for rows that later address the target,
    // so the clipboard holds the benchmarked style.
    session.Script("copyStyle", session.art());
  }
  if (command.before == Before::kCopyUnusableStyle) {
    // This runs only after the copy. It marks the art's original style unusable so that pasting
    // has to rebuild it.
    session.host().document().SetStyleUsable(session.original(), false);
  }
}

// An entries value of 0 gives the typical style, and any other value gives a large one, for
// example 1000 gives LargeStyle(1000).
sim::StyleValue StyleOfSize(int32_t entries) { return entries == 0 ? TypicalStyle() : LargeStyle(entries); }

}  // namespace bench
