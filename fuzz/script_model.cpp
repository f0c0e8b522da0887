/*
 * Predicts the outcome of each script message from the document's state before it is sent. Expect
 * sorts the selector into clipboard commands, the key-object query, text queries and edits. Each
 * edit gets a copy of the target's style in an EditCase and changes it by the parser's list rules.
 * It then reports whether the style should stay untouched, be rebuilt to the changed value, or
 * change only its focus. ResolveIndex turns argument text into a paint index, StyleText renders a
 * style as text, and AfterCopy tells what the clipboard holds after copyStyle.
 */
#include "script_model.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace fuzz {
namespace {

using Style = Expectation::Style;

// The comparison is case-sensitive and anchored at the start. Example: "prefix 2" and "pre1" start
// with "pre", while "pr", " pre" and "PRE" do not.
bool StartsWith(const std::string& text, const char* word) {
  return text.compare(0, std::strlen(word), word) == 0 && text.size() >= std::strlen(word);
}

int32_t Size(const std::vector<sim::PaintValue>& paints) { return static_cast<int32_t>(paints.size()); }

// The paint the parser hands out as focused: the style's choice, else the topmost of that kind.
int32_t FocusedIndex(const sim::StyleValue& style, bool fill) {
  const int32_t chosen = fill ? style.focusFill : style.focusStroke;
  if (chosen >= 0) {
    return chosen;
  }
  // Example: paints [stroke, fill, fill] with no fill chosen give 1 for fill; a kind with no paint
  // gives -1.
  for (int32_t i = 0; i < Size(style.paints); ++i) {
    if (style.paints[i].isFill == fill) {
      return i;
    }
  }
  return -1;
}

// Every parameter is set to FLT_MAX.
PaintParams UnsetParams() {
  PaintParams params;
  for (float& value : params.value) {
    value = FLT_MAX;
  }
  return params;
}

// Only a kind-6 colour is replaced. Model 2 gives kind 1 with channels 0, 0, 0, 100; any other
// model gives kind 5 with the first three channels zeroed and channel 3 left as it was.
void ApplyDefaultColour(ColourRecord& colour, int16_t model) {
  if (colour.kind != 6) {
    return;
  }
  if (model == 2) {
    colour.kind = 1;
    colour.channel[0] = colour.channel[1] = colour.channel[2] = 0.0f;
    colour.channel[3] = 100.0f;
  } else {
    colour.kind = 5;
    colour.channel[0] = colour.channel[1] = colour.channel[2] = 0.0f;
  }
}

// The parser's list rules: the contents entry keeps its neighbours.
void DetachPaint(sim::StyleValue& style, int32_t index) {
  style.paints.erase(style.paints.begin() + index);
  // Example: with contents 2, erasing index 0 makes contents 1, while erasing index 2 leaves it at
  // 2.
  if (index < style.contents) {
    --style.contents;
  }
}

void InsertPaint(sim::StyleValue& style, int32_t position, sim::PaintValue paint) {
  // Positions past the end are clamped, so they append.
  position = std::min(position, Size(style.paints));
  style.paints.insert(style.paints.begin() + position, std::move(paint));
  // Inserting exactly at the contents position puts the paint above the contents. Example:
  // contents 1 and an insert at 1 make contents 2.
  if (position <= style.contents) {
    ++style.contents;
  }
}

// The target position is read in the list after the detach. Example: moving to n in an n-paint
// list clamps to n-1, which is the end.
void MovePaint(sim::StyleValue& style, int32_t from, int32_t to) {
  sim::PaintValue paint = style.paints[from];
  DetachPaint(style, from);
  InsertPaint(style, to, std::move(paint));
}

// `argument` refers to the message's text, so an EditCase must not outlive the message. paintCount
// is taken before the edit changes the list.
struct EditCase {
  const std::string& argument;
  sim::StyleValue style;  // starts as the art's style; the edit changes it
  int32_t paintCount;
  bool contentsOnly;
  int16_t colourModel;
};

// What an edit does: kUntouched (no rebuild), kValue (rebuilt; `style` is the result) or
// kFocusOnly. The argument that fails to decode always means kUntouched.
using Edit = Style (*)(EditCase&, int& focusIndex);

std::optional<int32_t> Index(const EditCase& c) { return ResolveIndex(c.argument, c.paintCount); }

// The new paint starts with kind-6 colours, a stroke width of 1, a miter limit of 4, unset params
// and visible. If a paint of the same kind is focused, its fill, stroke and params are copied, but
// not its effects or visibility.
Style AddPaint(EditCase& c, bool fill) {
  const int32_t focused = FocusedIndex(c.style, fill);
  sim::PaintValue paint = fill ? sim::MakeFill(sim::NoColour()) : sim::MakeStroke(sim::NoColour());
  paint.fill = FillRecord{};
  paint.stroke = StrokeRecord{};
  paint.fill.colour.kind = paint.stroke.colour.kind = 6;
  // With nothing to copy, a new stroke is one unit wide so that it shows.
  paint.stroke.width = 1.0f;
  paint.stroke.miterLimit = 4.0f;
  paint.params = UnsetParams();
  paint.visible = true;
  if (focused >= 0) {
    const sim::PaintValue& model = c.style.paints[focused];
    paint.fill = model.fill;
    paint.stroke = model.stroke;
    paint.params = model.params;
  }
  ApplyDefaultColour(fill ? paint.fill.colour : paint.stroke.colour, c.colourModel);
  // A style that is not contents-only gets the paint appended at paintCount. Because position
  // equals the count, contents at the bottom moves down with it.
  if (!c.contentsOnly) {
    InsertPaint(c.style, c.paintCount, std::move(paint));
    return Style::kValue;
  }
  // The focused paint itself takes the colour; the contents go below both paints. With no paint of
  // that kind in focus there is nothing to colour, and the edit stops before it changes anything.
  if (focused < 0) return Style::kUntouched;
  if (fill) {
    c.style.paints[focused].fill = paint.fill;
  } else {
    c.style.paints[focused].stroke = paint.stroke;
  }
  // Contents at 2 go below both paints. Example: [stroke, fill] with the stroke focused: the move
  // detaches index 0, giving [fill] with contents 1, then inserts at 1, giving [fill, stroke] with
  // contents 2.
  c.style.contents = 2;
  if (!fill) {
    MovePaint(c.style, focused, 1);
  }
  return Style::kValue;
}

Style AddFill(EditCase& c, int&) { return AddPaint(c, true); }
Style AddStroke(EditCase& c, int&) { return AddPaint(c, false); }

Style RemovePaint(EditCase& c, int&) {
  const auto i = Index(c);
  // An argument that fails to decode leaves the style alone.
  if (!i) return Style::kUntouched;
  DetachPaint(c.style, *i);
  return Style::kValue;
}

template <int kTarget>  // 0: top, 1: up, 2: bottom, 3: down
Style MovePaintCommand(EditCase& c, int&) {
  const auto i = Index(c);
  if (!i) return Style::kUntouched;
  const int32_t n = c.paintCount;
  // Top and bottom report kValue even when the paint is already there. Up at index 0 and down at
  // the last index are untouched.
  switch (kTarget) {
    case 0:
      MovePaint(c.style, *i, 0);
      return Style::kValue;
    case 1:
      if (*i <= 0) return Style::kUntouched;
      MovePaint(c.style, *i, *i - 1);
      return Style::kValue;
    case 2:
      MovePaint(c.style, *i, n);
      return Style::kValue;
    default:
      if (*i >= n - 1) return Style::kUntouched;
      MovePaint(c.style, *i, *i + 1);
      return Style::kValue;
  }
}

template <int kTarget>  // 0: top, 1: bottom, 2: up, 3: down
Style MoveContents(EditCase& c, int&) {
  // A contents-only style never moves its contents. Otherwise contents range over 0..paintCount,
  // and only up and down can hit a limit.
  if (c.contentsOnly) return Style::kUntouched;
  const int32_t p = c.style.contents;
  switch (kTarget) {
    case 0:
      c.style.contents = 0;
      return Style::kValue;
    case 1:
      c.style.contents = c.paintCount;
      return Style::kValue;
    case 2:
      if (p <= 0) return Style::kUntouched;
      c.style.contents = p - 1;
      return Style::kValue;
    default:
      if (p >= c.paintCount) return Style::kUntouched;
      c.style.contents = p + 1;
      return Style::kValue;
  }
}

Style MoveLastEffectToPaint(EditCase& c, int&) {
  // Without post effects the style is untouched, whatever the argument.
  if (c.style.post.empty()) return Style::kUntouched;
  const sim::EffectValue effect = c.style.post.back();
  // The "pre" test comes before index decoding, so "pre1" moves the effect to the end of pre
  // instead of onto a paint.
  if (StartsWith(c.argument, "pre")) {
    c.style.post.pop_back();
    c.style.pre.push_back(effect);
    return Style::kValue;
  }
  const auto i = Index(c);
  if (!i) return Style::kUntouched;
  c.style.post.pop_back();
  c.style.paints[*i].effects.push_back(effect);
  return Style::kValue;
}

Style FocusPaint(EditCase& c, int& focusIndex) {
  const auto i = Index(c);
  if (!i) return Style::kUntouched;
  // Only the index is recorded; Send checks that the focus field for that paint's kind now equals
  // it.
  focusIndex = *i;
  return Style::kFocusOnly;
}

// Always kValue, even when there are no effects to remove.
Style RemoveAllEffects(EditCase& c, int&) {
  c.style.pre.clear();
  c.style.post.clear();
  for (sim::PaintValue& paint : c.style.paints) {
    paint.effects.clear();
  }
  return Style::kValue;
}

Style RemoveEffectsOfPaint(EditCase& c, int&) {
  // The prefixes are tested in order, so "postal" clears post and "prefix 2" clears pre; anything
  // else is decoded as a paint index.
  if (StartsWith(c.argument, "pre")) {
    c.style.pre.clear();
    return Style::kValue;
  }
  if (StartsWith(c.argument, "post")) {
    c.style.post.clear();
    return Style::kValue;
  }
  const auto i = Index(c);
  if (!i) return Style::kUntouched;
  c.style.paints[*i].effects.clear();
  return Style::kValue;
}

// Selectors missing from this table fall through Expect with its default expectation.
const std::map<std::string, Edit>& Edits() {
  static const std::map<std::string, Edit> edits = {
      {"addFill", AddFill},
      {"addStroke", AddStroke},
      {"removePaint", RemovePaint},
      {"movePaintTop", MovePaintCommand<0>},
      {"movePaintUp", MovePaintCommand<1>},
      {"movePaintBottom", MovePaintCommand<2>},
      {"movePaintDown", MovePaintCommand<3>},
      {"moveContentsTop", MoveContents<0>},
      {"moveContentsBottom", MoveContents<1>},
      {"moveContentsUp", MoveContents<2>},
      {"moveContentsDown", MoveContents<3>},
      {"moveLastEffectToPaint", MoveLastEffectToPaint},
      {"focusPaint", FocusPaint},
      {"removeAllEffects", RemoveAllEffects},
      {"removeEffectsOfPaint", RemoveEffectsOfPaint},
  };
  return edits;
}

std::optional<std::string> QueryText(const std::string& selector, const GeneratedArt& art,
                                     const sim::StyleValue& style) {
  // The art type as a decimal number; the style name is empty for unnamed styles; the style text
  // hides paints when the style is contents-only.
  if (selector == "getArtType") return std::to_string(art.artDescription.type);
  if (selector == "getGraphicStyleName") return style.unnamed ? std::string() : style.name;
  if (selector == "getStyleString") return StyleText(style, IsContentsOnly(style, art.artDescription.type));
  return std::nullopt;
}

}  // namespace

// strtof skips leading whitespace and accepts hex floats, so "  2" and "0x1p1" both give 2. No
// conversion, FLT_MAX and NaN all reject. The value is truncated toward zero, so "1.9" gives 1 and
// "-0.5" gives 0. Anything outside int32 rejects: "2147483647" rounds as a float to 2147483648 and
// "1e39" becomes infinity. -1 means the last paint, so "-1.5" selects it. Other values outside
// 0..paintCount-1 reject, and with no paints -1 rejects too.
std::optional<int32_t> ResolveIndex(const std::string& argument, int32_t paintCount) {
  const char* text = argument.c_str();
  char* end = nullptr;
  float value = std::strtof(text, &end);
  if (end == text) {
    value = FLT_MAX;
  }
  if (value == FLT_MAX || std::isnan(value)) {
    return std::nullopt;
  }
  const double truncated = std::trunc(static_cast<double>(value));
  if (truncated < -2147483648.0 || truncated > 2147483647.0) {
    return std::nullopt;
  }
  int32_t index = static_cast<int32_t>(truncated);
  if (index == -1) {
    index = paintCount - 1;
  }
  if (index < 0 || index > paintCount - 1) {
    return std::nullopt;
  }
  return index;
}

bool IsContentsOnly(const sim::StyleValue& style, int16_t artType) {
  // Types 2, 3 and 10 never count. Otherwise the style needs exactly one fill and one stroke,
  // contents at 1 between them, and kind 6 on both colours.
  if (artType == 2 || artType == 3 || artType == 10) return false;
  if (style.paints.size() != 2 || style.contents != 1) return false;
  const sim::PaintValue& first = style.paints[0];
  const sim::PaintValue& second = style.paints[1];
  if (first.isFill == second.isFill) return false;
  const sim::PaintValue& fillPaint = first.isFill ? first : second;
  const sim::PaintValue& strokePaint = first.isFill ? second : first;
  return fillPaint.fill.colour.kind == 6 && strokePaint.stroke.colour.kind == 6;
}

std::string StyleText(const sim::StyleValue& style, bool contentsOnly) {
  auto effectLine = [](const sim::EffectValue& effect) {
    // Each line ends with \r, and a null name prints as nothing. Example: a visible pre effect
    // "Feather" and one visible fill without effects give "+Feather\r+[Fill]\r".
    return std::string(effect.visible ? "+" : "-") + (effect.nameIsNull ? "" : effect.name) + "\r";
  };
  std::string text;
  for (const sim::EffectValue& effect : style.pre) text += effectLine(effect);
  // A contents-only style still lists its pre and post effects but no paints; paint effects are
  // indented with a tab.
  if (!contentsOnly) {
    for (const sim::PaintValue& paint : style.paints) {
      text += std::string(paint.visible ? "+" : "-") + (paint.isFill ? "[Fill]" : "[Stroke]") + "\r";
      for (const sim::EffectValue& effect : paint.effects) text += "\t" + effectLine(effect);
    }
  }
  for (const sim::EffectValue& effect : style.post) text += effectLine(effect);
  return text;
}

int32_t KeyObjectPosition(const GeneratedDocument& generated, sim::Document& document) {
  const ArtHandle key = document.KeyArt();
  auto layerGroup = [&](const GeneratedArt* art) {
    return art != nullptr && !art->removed && art->artDescription.layerGroup;
  };
  auto fullySelected = [&](const GeneratedArt* art) {
    return art != nullptr && !art->removed && (art->artDescription.attributes & 8) != 0;
  };
  // The counter counts selected arts that are live, not layer groups, and have attribute bit 8.
  // Each counted art's parent must be missing, removed, a layer group or lacking that bit. The
  // count at the key's first occurrence is the answer, and -1 means the key is not selected.
  // Example: selection [A, B, K], where only A qualifies, gives 1.
  int32_t counter = 0;
  for (ArtHandle object : document.Selection()) {
    if (object == key) return counter;
    const GeneratedArt* art = generated.Find(object);
    if (layerGroup(art) || !fullySelected(art)) continue;
    const GeneratedArt* parent = generated.Find(art->artDescription.parent);
    if (layerGroup(parent) || !fullySelected(parent)) ++counter;
  }
  return -1;
}

Expectation Expect(const ScriptCase& message, const GeneratedDocument& generated, sim::Document& document,
                   const ClipboardModel& clipboard) {
  Expectation expected;
  const GeneratedArt* art = generated.Find(message.art);
  const bool live = art != nullptr && !art->removed;

  // Copy and paste leave the output at its initial value. Only a paste onto a live art while the
  // clipboard holds a style predicts a whole-style change; otherwise the style expectation keeps
  // its default.
  if (message.selector == "copyStyle" || message.selector == "pasteStyle") {
    expected.output = message.initialOutput;
    if (message.selector == "pasteStyle" && live) {
      if (clipboard.state == ClipboardModel::State::kHolds) {
        // A usable stored style is applied as it is now (its focus may have moved since the copy);
        // otherwise the style is rebuilt from the parser loaded at the copy.
        const bool usable =
            document.IsLiveStyle(clipboard.style) && !generated.unusableStyles.contains(clipboard.style);
        expected.style = Style::kWhole;
        expected.value = usable ? document.StyleValueOf(clipboard.style) : clipboard.value;
      }
    }
    return expected;
  }

  // Every other message is expected to leave an empty output unless a branch below sets one.
  expected.output = std::string();
  if (message.selector == "getKeyObject") {
    expected.output = std::to_string(KeyObjectPosition(generated, document));
    return expected;
  }
  if (!live) {
    // A stale art answers through failed host calls; only the type query has nothing defined to say.
    if (art != nullptr && message.selector == "getArtType") expected.output.reset();
    return expected;
  }

  const sim::StyleValue style = document.StyleOf(message.art);
  if (auto text = QueryText(message.selector, *art, style)) {
    expected.output = std::move(text);
    return expected;
  }
  const auto edit = Edits().find(message.selector);
  if (edit == Edits().end()) {
    return expected;
  }
  // The edit works on a copy of the current style, and its result becomes the predicted value
  // whatever style kind it reports.
  EditCase c{message.argument, style, Size(style.paints), IsContentsOnly(style, art->artDescription.type),
             document.ColourModel()};
  expected.style = edit->second(c, expected.focusIndex);
  expected.value = std::move(c.style);
  return expected;
}

ClipboardModel AfterCopy(const ScriptCase& message, const GeneratedDocument& generated,
                         sim::Document& document, const ClipboardModel& before) {
  // Only copyStyle changes the clipboard. A live target stores its current value and style handle.
  if (message.selector != "copyStyle") return before;
  if (generated.IsLive(message.art)) {
    return {ClipboardModel::State::kHolds, document.StyleOf(message.art),
            document.StyleHandleOf(message.art)};
  }
  // Nothing to read: the style copied before is loaded again while it lives; once it is gone the
  // load fails and the clipboard keeps its parser, which still describes the copied appearance.
  if (before.state != ClipboardModel::State::kHolds || !document.IsLiveStyle(before.style)) return before;
  // The stored handle still lives, so the clipboard model keeps its handle and rereads the value
  // from it.
  ClipboardModel again = before;
  again.value = document.StyleValueOf(before.style);
  return again;
}

}  // namespace fuzz
