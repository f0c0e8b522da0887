/*
 * Builds the styles the benchmarks run on and counts their entries the way a style's description
 * does. TypicalStyle is a fixed small style; LargeStyle splits a requested entry count between pre
 * effects, paints with one effect each, and post effects; EntriesOf adds them back up.
 */
#include "bench/bench_styles.h"

#include <string>

namespace bench {
namespace {

// The effect's name is its kind and number, so ("Texture: Grain", 1) is named "Texture: Grain 1".
sim::EffectValue Effect(const char* kind, int32_t number, bool visible = true) {
  return sim::EffectValue{std::string(kind) + " " + std::to_string(number), visible};
}

}  // namespace

sim::StyleValue TypicalStyle() {
  sim::StyleValue style;
  style.pre = {Effect("Distort & Transform: Warp", 1)};
  style.paints = {sim::MakeFill(sim::Colour(5, 0.2f, 0.4f, 0.6f), true, {Effect("Texture: Grain", 1, false)}),
                  sim::MakeStroke(sim::Colour(5, 0.0f, 0.0f, 0.0f), 2.0f)};
  style.post = {Effect("Stylize: Drop Shadow", 1)};
  // Between the two paints: the contents-only test then reads both records, its longest path.
  style.contents = 1;
  style.name = "Typical";
  style.unnamed = false;
  return style;
}

sim::StyleValue LargeStyle(int32_t entries) {
  // Integer division sends the remainder to the post effects: with 10 entries quarter is 2, giving
  // 2 pre effects, 2 paints with 2 effects, and post effects 6 through 9.
  const int32_t quarter = entries / 4;
  sim::StyleValue style;
  for (int32_t i = 0; i < quarter; ++i) {
    style.pre.push_back(Effect("Distort & Transform: Warp", i, i % 3 != 0));
  }
  for (int32_t i = 0; i < quarter; ++i) {
    const std::vector<sim::EffectValue> effects = {Effect("Texture: Grain", i, i % 2 == 0)};
    style.paints.push_back(i % 2 == 0
                               ? sim::MakeFill(sim::Colour(5, 0.1f, 0.2f, 0.3f), true, effects)
                               : sim::MakeStroke(sim::Colour(5, 0.0f, 0.0f, 0.0f), 1.0f, true, effects));
  }
  for (int32_t i = 3 * quarter; i < entries; ++i) {
    style.post.push_back(Effect("Stylize: Drop Shadow", i, i % 4 != 0));
  }
  // For 10 entries this is 1, so the contents sit between the two paints, as in TypicalStyle.
  style.contents = quarter / 2;
  style.name = "Large " + std::to_string(entries);
  style.unnamed = false;
  return style;
}

int32_t EntriesOf(const sim::StyleValue& style) {
  // Each paint counts once as a field and once per effect it carries, so EntriesOf(LargeStyle(10))
  // is 2 + 2 + 4 + 2 = 10.
  auto entries = static_cast<int32_t>(style.pre.size() + style.paints.size() + style.post.size());
  for (const sim::PaintValue& paint : style.paints) {
    entries += static_cast<int32_t>(paint.effects.size());
  }
  return entries;
}

}  // namespace bench
