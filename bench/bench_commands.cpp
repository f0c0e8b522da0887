#include "bench/bench_commands.h"

#include <cstring>

#include "bench/bench_styles.h"

namespace bench {
namespace {

constexpr FloorReplay kCommand = ReplayStyleCommand;

constexpr BenchCommand kCommands[] = {
    {"getKeyObject", "getKeyObject", "", false, false, Before::kNothing, kCommand},
    {"getArtType", "getArtType", "", false, false, Before::kNothing, kCommand},
    {"getGraphicStyleName", "getGraphicStyleName", "", false, false, Before::kNothing, kCommand},
    {"getStyleString", "getStyleString", "", false, false, Before::kNothing, kCommand},
    {"addFill", "addFill", "", true, false, Before::kNothing, kCommand},
    {"addStroke", "addStroke", "", true, false, Before::kNothing, kCommand},
    {"removePaint(0)", "removePaint", "0", true, false, Before::kNothing, kCommand},
    {"movePaintTop(-1)", "movePaintTop", "-1", true, false, Before::kNothing, kCommand},
    {"movePaintUp(-1)", "movePaintUp", "-1", true, false, Before::kNothing, kCommand},
    {"movePaintBottom(0)", "movePaintBottom", "0", true, false, Before::kNothing, kCommand},
    {"movePaintDown(0)", "movePaintDown", "0", true, false, Before::kNothing, kCommand},
    {"moveContentsTop", "moveContentsTop", "", true, false, Before::kNothing, kCommand},
    {"moveContentsBottom", "moveContentsBottom", "", true, false, Before::kNothing, kCommand},
    {"moveContentsUp", "moveContentsUp", "", true, false, Before::kNothing, kCommand},
    {"moveContentsDown", "moveContentsDown", "", true, false, Before::kNothing, kCommand},
    {"moveLastEffectToPaint(pre)", "moveLastEffectToPaint", "pre", true, false, Before::kNothing, kCommand},
    {"moveLastEffectToPaint(0)", "moveLastEffectToPaint", "0", true, false, Before::kNothing, kCommand},
    {"focusPaint(0)", "focusPaint", "0", true, false, Before::kNothing, kCommand},
    {"removeAllEffects", "removeAllEffects", "", true, false, Before::kNothing, kCommand},
    {"removeEffectsOfPaint(pre)", "removeEffectsOfPaint", "pre", true, false, Before::kNothing, kCommand},
    {"removeEffectsOfPaint(post)", "removeEffectsOfPaint", "post", true, false, Before::kNothing, kCommand},
    {"removeEffectsOfPaint(0)", "removeEffectsOfPaint", "0", true, false, Before::kNothing, kCommand},
    {"copyStyle", "copyStyle", "", false, false, Before::kCopy, ReplayCopyStyle},
    {"pasteStyle", "pasteStyle", "", false, true, Before::kCopy, ReplayPasteStyle},
    {"pasteStyle(rebuilt)", "pasteStyle", "", false, true, Before::kCopyUnusableStyle, ReplayPasteStyle},
};

}  // namespace

std::span<const BenchCommand> Commands() { return kCommands; }

const BenchCommand* FindBenchCommand(const char* label) {
  for (const BenchCommand& command : kCommands) {
    if (std::strcmp(command.label, label) == 0) return &command;
  }
  return nullptr;
}

ArtHandle ArtFor(BenchSession& session, const BenchCommand& command) {
  return command.toTarget ? session.target() : session.art();
}

void PrepareModule(BenchSession& session, const BenchCommand& command) {
  session.SetInput(command.argument);
  if (command.before != Before::kNothing) {
    session.Script("copyStyle", session.art());
  }
  if (command.before == Before::kCopyUnusableStyle) {
    session.host().document().SetStyleUsable(session.original(), false);
  }
}

void PrepareFloor(BenchSession& session, FloorState& floor, const BenchCommand& command) {
  session.SetInput(command.argument);
  floor = FloorFor(session);
  if (command.before != Before::kNothing) {
    floor.art = session.art();
    ReplayCopyStyle(floor, "copyStyle");
  }
  if (command.before == Before::kCopyUnusableStyle) {
    session.host().document().SetStyleUsable(session.original(), false);
  }
  floor.art = ArtFor(session, command);
}

sim::StyleValue StyleOfSize(int32_t entries) { return entries == 0 ? TypicalStyle() : LargeStyle(entries); }

}  // namespace bench
