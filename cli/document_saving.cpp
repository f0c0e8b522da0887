/*
 * Turns a DocumentContent into the JSON text that LoadDocument reads, and writes it to a file.
 * SaveDocument builds each art with ArtToJson, whose appearance goes down through
 * AppearanceToJson, PaintToJson, ColourToJson and EffectsToJson. With Detail::kCompact, a value
 * equal to what the loader assumes for a missing key is left out, and no colour or a visible
 * effect takes a short form; Detail::kFull writes every key.
 */
#include "cli/document_saving.h"

#include <charconv>
#include <cstdlib>
#include <fstream>

namespace cli {
namespace {

using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float, so 0.1f is written 0.1.
double Decimal(float value) {
  char text[32];
  // to_chars with no precision gives the shortest text that reads back as the same float; strtod
  // then yields the double nearest that text, which the JSON writer prints short again.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

bool IsNoColour(const ColourRecord& colour) {
  const ColourRecord none = sim::NoColour();
  return colour.kind == none.kind && std::equal(colour.channel, colour.channel + 4, none.channel);
}

Json ColourToJson(const ColourRecord& colour, Detail detail) {
  // The loader reads the text "none" back as sim::NoColour(), so compact output can use it.
  if (detail == Detail::kCompact && IsNoColour(colour)) return "none";
  Json channels = Json::array();
  for (float c : colour.channel) channels.push_back(Decimal(c));
  return Json{{"kind", colour.kind}, {"channels", channels}};
}

Json EffectToJson(const sim::EffectValue& effect, Detail detail) {
  // A bare name is read back as a visible effect.
  if (detail == Detail::kCompact && effect.visible) return effect.name;
  return Json{{"name", effect.name}, {"visible", effect.visible}};
}

Json EffectsToJson(const std::vector<sim::EffectValue>& effects, Detail detail) {
  Json list = Json::array();
  for (const sim::EffectValue& effect : effects) list.push_back(EffectToJson(effect, detail));
  return list;
}

// Adds key: value unless the output is compact and the value is the default.
template <typename T>
void Put(Json& object, const char* key, const T& value, const T& fallback, Detail detail) {
  // The fallbacks passed in match what the loader uses when a key is missing, e.g. width 1 and
  // miterLimit 4.
  if (detail == Detail::kFull || value != fallback) object[key] = value;
}

Json PaintToJson(const sim::PaintValue& paint, Detail detail) {
  Json object;
  if (paint.isFill) {
    object["fill"] = ColourToJson(paint.fill.colour, detail);
  } else {
    object["stroke"] = ColourToJson(paint.stroke.colour, detail);
  }
  Put(object, "visible", paint.visible, true, detail);
  Put(object, "overprint", paint.isFill ? paint.fill.overprint : paint.stroke.overprint, 0, detail);
  if (!paint.isFill) {
    Put(object, "width", Decimal(paint.stroke.width), 1.0, detail);
    Put(object, "miterLimit", Decimal(paint.stroke.miterLimit), 4.0, detail);
    Put(object, "cap", paint.stroke.cap, 0, detail);
    Put(object, "join", paint.stroke.join, 0, detail);
  }
  const PaintParams zero{};
  // In compact output params are written only when some of the eight values is non-zero; the
  // loader takes a list of exactly 8.
  if (detail == Detail::kFull || !std::equal(paint.params.value, paint.params.value + 8, zero.value)) {
    Json params = Json::array();
    for (float v : paint.params.value) params.push_back(Decimal(v));
    object["params"] = params;
  }
  if (detail == Detail::kFull || !paint.effects.empty())
    object["effects"] = EffectsToJson(paint.effects, detail);
  return object;
}

Json ArtToJson(const ArtContent& art) {
  constexpr int32_t kFullySelected = 8;
  Json object;
  object["name"] = art.name;
  object["type"] = art.type;
  if (art.parent) object["parent"] = *art.parent;
  if (art.layerGroup) object["layerGroup"] = true;
  // Value 8 of the attributes is written as its own flag and the rest as attributes; e.g. 9 gives
  // fullySelected true and attributes 1, and the loader ORs them back to 9.
  if ((art.attributes & kFullySelected) != 0) object["fullySelected"] = true;
  if ((art.attributes & ~kFullySelected) != 0) object["attributes"] = art.attributes & ~kFullySelected;
  const Json appearance = AppearanceToJson(art.appearance, Detail::kCompact);
  if (!appearance.empty()) object["appearance"] = appearance;
  return object;
}

}  // namespace

Json AppearanceToJson(const sim::StyleValue& style, Detail detail) {
  Json object = Json::object();
  if (detail == Detail::kFull || !style.name.empty()) object["styleName"] = style.name;
  // A missing unnamed is read as true exactly when the name is empty, so only a value that differs
  // from that needs writing.
  Put(object, "unnamed", style.unnamed, style.name.empty(), detail);
  if (detail == Detail::kFull || !style.pre.empty()) object["pre"] = EffectsToJson(style.pre, detail);
  if (detail == Detail::kFull || !style.paints.empty()) {
    Json paints = Json::array();
    for (const sim::PaintValue& paint : style.paints) paints.push_back(PaintToJson(paint, detail));
    object["paints"] = paints;
  }
  Put(object, "contents", style.contents, 0, detail);
  Put(object, "focusFill", style.focusFill, -1, detail);
  Put(object, "focusStroke", style.focusStroke, -1, detail);
  if (detail == Detail::kFull || !style.post.empty()) object["post"] = EffectsToJson(style.post, detail);
  return object;
}

std::string SaveDocument(const DocumentContent& content) {
  Json document;
  document["colourModel"] = content.colourModel;
  Json arts = Json::array();
  for (const ArtContent& art : content.arts) arts.push_back(ArtToJson(art));
  document["arts"] = arts;
  document["selection"] = content.selection;
  if (content.keyObject) document["keyObject"] = *content.keyObject;
  // Indent of 2, non-ASCII kept as is, and invalid UTF-8 replaced instead of throwing;
  // ordered_json keeps the keys in the order they are set above.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string SaveDocumentFile(const DocumentContent& content, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return path + ": cannot open the file for writing";
  file << SaveDocument(content);
  // Closing flushes the buffer, so a write failure may show only after close; the empty string
  // returned below means success.
  file.close();
  if (!file) return path + ": cannot write the file";
  return "";
}

}  // namespace cli
