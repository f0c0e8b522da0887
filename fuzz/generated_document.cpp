/*
 * Builds a random document from fuzzer bytes and keeps a record of it for the checks that follow.
 * GenerateDocument sets the colour model and style retention, then adds one to five arts in order.
 * Each art gets a type, an optional parent among the arts already added, attributes and a style
 * from GenerateStyle. It then draws a selection and a key art from the added handles. Styles are
 * built from paints, effects and colours, mostly taken from short tables of chosen values, with
 * raw integers or floats on rarer branches. The returned GeneratedDocument keeps each art's
 * description, handle and parent index; Remove marks removed subtrees, and Find and IsLive look
 * arts up by handle.
 */
#include "generated_document.h"

#include <cfloat>
#include <stdexcept>
#include <string>

#include "fuzz_failure.h"

namespace fuzz {
namespace {

// Favoured values for art types, colour models and colour kinds; the rarer branches below use raw
// random values instead.
constexpr int16_t kArtTypes[] = {1, 2, 3, 10, 0, 4, -3, 32767};
constexpr int16_t kColourModels[] = {2, 1, 3, 0};
constexpr int32_t kColourKinds[] = {6, 1, 5, 2, 0};
// Effect names include an empty one, ones built from escaped bytes, and one with tab and
// carriage-return characters.
constexpr const char* kEffectNames[] = {
    "Drop Shadow",      "Feather", "", "Verzerren \xC3\xA4\xC3\xB6\xC3\xBC", "\xE6\x97\xA5\xE6\x9C\xAC",
    "tab\tand\rreturn", "x"};
constexpr const char* kStyleNames[] = {"", "Graphic Style 1", "Gr\xC3\xBCn", "  "};

// Half the time one of a few boundary values, FLT_MAX among them; otherwise any float the provider
// yields.
float Channel(FuzzedDataProvider& in) {
  constexpr float kValues[] = {0.0f, 1.0f, 0.5f, 100.0f, -1.0f, FLT_MAX};
  return in.ConsumeBool() ? in.PickValueInArray(kValues) : in.ConsumeFloatingPoint<float>();
}

// About one time in eight the kind is any int32 rather than a listed kind. Channels are drawn only
// when the kind is not 6, so a kind-6 colour keeps the channels from value initialisation.
ColourRecord GenerateColour(FuzzedDataProvider& in) {
  ColourRecord colour{};
  colour.kind = in.ConsumeIntegralInRange(0, 7) == 0 ? in.ConsumeIntegral<int32_t>()
                                                     : in.PickValueInArray(kColourKinds);
  // Set one time in six; otherwise the field keeps its value-initialised content.
  if (in.ConsumeIntegralInRange(0, 5) == 0) {
    colour.unused = in.ConsumeIntegral<int32_t>();  // the module must carry these bytes over untouched
  }
  if (colour.kind != 6) {
    for (float& channel : colour.channel) {
      channel = Channel(in);
    }
  }
  return colour;
}

sim::EffectValue GenerateEffect(FuzzedDataProvider& in) {
  sim::EffectValue effect;
  effect.visible = in.ConsumeBool();
  // With ten outcomes, 0 gives a null name, 1 gives a run of 1 to 600 'e' characters, and the
  // other eight pick from the table.
  const int choice = in.ConsumeIntegralInRange(0, 9);
  if (choice == 0) {
    effect.nameIsNull = true;
  } else if (choice == 1) {
    effect.name = std::string(in.ConsumeIntegralInRange(1, 600), 'e');
  } else {
    effect.name = in.PickValueInArray(kEffectNames);
  }
  return effect;
}

std::vector<sim::EffectValue> GenerateEffects(FuzzedDataProvider& in, int most) {
  // The count is inclusive, from zero up to `most`, so an empty list is possible.
  std::vector<sim::EffectValue> effects(in.ConsumeIntegralInRange(0, most));
  for (sim::EffectValue& effect : effects) {
    effect = GenerateEffect(in);
  }
  return effects;
}

sim::PaintValue GeneratePaint(FuzzedDataProvider& in) {
  const bool fill = in.ConsumeBool();
  // Visible three times in four.
  const bool visible = in.ConsumeIntegralInRange(0, 3) != 0;
  std::vector<sim::EffectValue> effects = GenerateEffects(in, 2);
  sim::PaintValue paint = fill
                              ? sim::MakeFill(GenerateColour(in), visible, std::move(effects))
                              : sim::MakeStroke(GenerateColour(in), Channel(in), visible, std::move(effects));
  // Overprint and cap are assigned after MakeFill or MakeStroke, so these values replace whatever
  // the factory set.
  if (fill) {
    paint.fill.overprint = in.ConsumeIntegralInRange(0, 1);
  } else {
    paint.stroke.overprint = in.ConsumeIntegralInRange(0, 1);
    paint.stroke.cap = in.ConsumeIntegralInRange(0, 2);
  }
  // One time in four every parameter is redrawn; otherwise the factory's parameters stay.
  if (in.ConsumeIntegralInRange(0, 3) == 0) {
    for (float& value : paint.params.value) {
      value = Channel(in);
    }
  }
  return paint;
}

// Returns -1 when no paint has the requested kind, and also on half of the other draws. Otherwise
// it returns the index of one paint of that kind. Example: paints [fill, stroke, fill] with fill
// true give candidates {0, 2}.
int32_t GenerateFocus(FuzzedDataProvider& in, const std::vector<sim::PaintValue>& paints, bool fill) {
  std::vector<int32_t> candidates;
  for (size_t i = 0; i < paints.size(); ++i) {
    if (paints[i].isFill == fill) {
      candidates.push_back(static_cast<int32_t>(i));
    }
  }
  if (candidates.empty() || in.ConsumeBool()) {
    return -1;
  }
  return candidates[in.ConsumeIntegralInRange<size_t>(0, candidates.size() - 1)];
}

// A colourless fill above a colourless stroke with the contents between them.
sim::StyleValue ContentsOnlyStyle(FuzzedDataProvider& in) {
  sim::StyleValue style;
  style.paints = {sim::MakeFill(sim::NoColour()), sim::MakeStroke(sim::NoColour())};
  if (in.ConsumeBool()) {
    std::swap(style.paints[0], style.paints[1]);
  }
  // Contents at 1 sit between the two paints, whichever order the swap left.
  style.contents = 1;
  style.post = GenerateEffects(in, 2);
  return style;
}

}  // namespace

// One time in five the style has the contents-only shape; otherwise it has 0 to 5 paints. The
// contents position ranges over 0..paints.size() inclusive, so with 3 paints it can be 0 to 3.
// Focus is drawn after the paints, so a chosen focus always names an existing paint of the right
// kind.
sim::StyleValue GenerateStyle(FuzzedDataProvider& in) {
  sim::StyleValue style;
  if (in.ConsumeIntegralInRange(0, 4) == 0) {
    style = ContentsOnlyStyle(in);
  } else {
    style.pre = GenerateEffects(in, 3);
    style.paints.resize(in.ConsumeIntegralInRange(0, 5));
    for (sim::PaintValue& paint : style.paints) {
      paint = GeneratePaint(in);
    }
    style.post = GenerateEffects(in, 3);
    style.contents = in.ConsumeIntegralInRange<int32_t>(0, static_cast<int32_t>(style.paints.size()));
  }
  style.focusFill = GenerateFocus(in, style.paints, true);
  style.focusStroke = GenerateFocus(in, style.paints, false);
  style.unnamed = in.ConsumeBool();
  style.name = in.PickValueInArray(kStyleNames);
  return style;
}

GeneratedDocument GenerateDocument(FuzzedDataProvider& in, sim::Document& document) {
  GeneratedDocument generated;
  // Half the time a listed model, otherwise any int16.
  document.SetColourModel(in.ConsumeBool() ? in.PickValueInArray(kColourModels)
                                           : in.ConsumeIntegral<int16_t>());
  // A small retention makes copied styles go stale within one input.
  constexpr size_t kRetention[] = {4096, 0, 1, 3};
  document.SetStyleRetention(in.PickValueInArray(kRetention));

  const int count = in.ConsumeIntegralInRange(1, 5);
  for (int i = 0; i < count; ++i) {
    GeneratedArt art;
    art.artDescription.name = "art" + std::to_string(i);
    art.artDescription.type =
        in.ConsumeIntegralInRange(0, 9) == 0 ? in.ConsumeIntegral<int16_t>() : in.PickValueInArray(kArtTypes);
    // A parent is chosen only among earlier arts, so each parent index is lower than its child's
    // index. Remove's upward walk relies on this to end at -1.
    if (i > 0 && in.ConsumeBool()) {
      art.parent = in.ConsumeIntegralInRange(0, i - 1);
      art.artDescription.parent = generated.arts[art.parent].handle;
    }
    art.artDescription.layerGroup = in.ConsumeIntegralInRange(0, 4) == 0;
    // One time in four any int32; otherwise bit value 8 or nothing.
    art.artDescription.attributes =
        in.ConsumeIntegralInRange(0, 3) == 0 ? in.ConsumeIntegral<int32_t>() : (in.ConsumeBool() ? 8 : 0);
    art.artDescription.style = GenerateStyle(in);
    // A refused art ends the run through Fail, with the host's error text.
    try {
      art.handle = document.AddArt(art.artDescription);
    } catch (const std::exception& error) {
      Fail(std::string("the generated art was refused: ") + error.what());
    }
    generated.arts.push_back(std::move(art));
  }

  std::vector<ArtHandle> selection;
  // Between zero and count+1 picks, drawn with repeats, so the selection may hold duplicates and
  // may be longer than the art list.
  const int selected = in.ConsumeIntegralInRange(0, count + 1);
  for (int i = 0; i < selected; ++i) {
    selection.push_back(generated.arts[in.ConsumeIntegralInRange(0, count - 1)].handle);
  }
  document.SetSelection(selection);
  // Key -1 leaves the document without a key art.
  const int key = in.ConsumeIntegralInRange(-1, count - 1);
  document.SetKeyArt(key < 0 ? nullptr : generated.arts[key].handle);
  return generated;
}

// An already-removed art returns at once, so RemoveArt is never sent a stale handle twice. For
// every art, the loop walks the parent chain up to -1 and marks the art if `index` is on it.
// Example: art 1 has parent 0 and art 2 has parent 1; Remove(0) marks all three arts.
void GeneratedDocument::Remove(sim::Document& document, int index) {
  if (arts[index].removed) {
    return;
  }
  document.RemoveArt(arts[index].handle);
  for (size_t i = 0; i < arts.size(); ++i) {
    for (int up = static_cast<int>(i); up >= 0; up = arts[up].parent) {
      if (up == index) {
        arts[i].removed = true;
        break;
      }
    }
  }
}

// False for null handles, unknown handles and removed arts alike.
bool GeneratedDocument::IsLive(ArtHandle art) const {
  const GeneratedArt* found = Find(art);
  return found != nullptr && !found->removed;
}

// A linear search over the arts; a null handle returns before the search, so it never matches an
// entry.
const GeneratedArt* GeneratedDocument::Find(ArtHandle art) const {
  if (art == nullptr) {
    return nullptr;
  }
  for (const GeneratedArt& candidate : arts) {
    if (candidate.handle == art) {
      return &candidate;
    }
  }
  return nullptr;
}

}  // namespace fuzz
