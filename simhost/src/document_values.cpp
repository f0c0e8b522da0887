// Plain appearance values: equality, readable text and the colour helpers.
#include <algorithm>
#include <cstring>
#include <ostream>
#include <sstream>

#include "sim/document.h"

namespace sim {

namespace {

template <class Record>
bool SameBytes(const Record& a, const Record& b) {
  // Compares raw bytes, padding included. Floats that are equal by value but differ in bits, such
  // as 0.0 and -0.0, compare unequal.
  return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

void WriteColour(std::ostream& out, const ColourRecord& colour) {
  out << "kind " << colour.kind << " (" << colour.channel[0] << ", " << colour.channel[1] << ", "
      << colour.channel[2] << ", " << colour.channel[3] << ")";
}

void WriteEffect(std::ostream& out, const EffectValue& effect) {
  // '+' marks a visible effect and '-' a hidden one.
  out << (effect.visible ? '+' : '-');
  if (effect.nameIsNull) {
    out << "(null name)";
  } else {
    out << '"' << effect.name << '"';
  }
}

void WritePaint(std::ostream& out, const PaintValue& paint) {
  out << (paint.isFill ? "fill " : "stroke ") << (paint.visible ? '+' : '-') << ' ';
  if (paint.isFill) {
    WriteColour(out, paint.fill.colour);
    out << " overprint " << paint.fill.overprint;
  } else {
    WriteColour(out, paint.stroke.colour);
    out << " overprint " << paint.stroke.overprint << " width " << paint.stroke.width << " miter "
        << paint.stroke.miterLimit << " cap " << paint.stroke.cap << " join " << paint.stroke.join;
  }
  const float* values = paint.params.value;
  // The eight params are printed only if at least one is non-zero, so all-zero params leave no
  // trace.
  if (std::any_of(values, values + 8, [](float v) { return v != 0.0f; })) {
    out << " params";
    for (int i = 0; i < 8; ++i) out << ' ' << values[i];
  }
}

}  // namespace

bool PaintValue::operator==(const PaintValue& other) const {
  // The cheaper field checks come before the element-wise comparison of effects.
  if (isFill != other.isFill || visible != other.visible || !SameBytes(params, other.params) ||
      effects != other.effects) {
    return false;
  }
  // Only the record matching the paint's kind is compared, so the other record's contents never
  // affect equality.
  return isFill ? SameBytes(fill, other.fill) : SameBytes(stroke, other.stroke);
}

std::string Describe(const PaintValue& paint) {
  std::ostringstream out;
  WritePaint(out, paint);
  for (const EffectValue& effect : paint.effects) {
    out << "\n  effect ";
    WriteEffect(out, effect);
  }
  return out.str();
}

std::string Describe(const StyleValue& style) {
  std::ostringstream out;
  out << "style \"" << style.name << "\"" << (style.unnamed ? " unnamed" : " named") << ", contents at "
      << style.contents << ", focus fill " << style.focusFill << ", focus stroke " << style.focusStroke
      << "\n";
  for (const EffectValue& effect : style.pre) {
    out << "pre ";
    WriteEffect(out, effect);
    out << "\n";
  }
  const int32_t count = static_cast<int32_t>(style.paints.size());
  // Runs to count inclusive so the contents marker can appear after the last paint. Example: with
  // 2 paints and contents 2, the marker follows paint 1.
  for (int32_t i = 0; i <= count; ++i) {
    if (i == style.contents) out << "--- contents ---\n";
    if (i == count) break;
    out << "paint " << i << ' ' << Describe(style.paints[i]) << "\n";
  }
  // An out-of-range contents value gets its own line, because the loop above never prints the
  // marker for it.
  if (style.contents < 0 || style.contents > count) out << "--- contents out of range ---\n";
  for (const EffectValue& effect : style.post) {
    out << "post ";
    WriteEffect(out, effect);
    out << "\n";
  }
  return out.str();
}

void PrintTo(const StyleValue& style, std::ostream* out) { *out << "\n" << Describe(style); }
void PrintTo(const PaintValue& paint, std::ostream* out) { *out << Describe(paint); }
void PrintTo(const EffectValue& effect, std::ostream* out) { WriteEffect(*out, effect); }

// Kind 6 with zero channels. The fourth channel comes from Colour's default argument.
ColourRecord NoColour() { return Colour(6, 0.0f, 0.0f, 0.0f); }

ColourRecord Colour(int32_t kind, float c1, float c2, float c3, float c4) {
  // Value-initialised so every byte outside kind and channels is zero, which SameBytes comparisons
  // depend on.
  ColourRecord colour{};
  colour.kind = kind;
  colour.channel[0] = c1;
  colour.channel[1] = c2;
  colour.channel[2] = c3;
  colour.channel[3] = c4;
  return colour;
}

PaintValue MakeFill(ColourRecord colour, bool visible, std::vector<EffectValue> effects) {
  PaintValue paint;
  paint.isFill = true;
  paint.visible = visible;
  paint.fill.colour = colour;
  paint.effects = std::move(effects);
  return paint;
}

PaintValue MakeStroke(ColourRecord colour, float width, bool visible, std::vector<EffectValue> effects) {
  PaintValue paint;
  paint.isFill = false;
  paint.visible = visible;
  paint.stroke.colour = colour;
  paint.stroke.width = width;
  // Strokes are made with a miter limit of 4. Other stroke fields keep PaintValue's defaults.
  paint.stroke.miterLimit = 4.0f;
  paint.effects = std::move(effects);
  return paint;
}

}  // namespace sim
