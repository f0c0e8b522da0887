/*
 * Turns document content into JSON text and writes it to disk. SaveDocument builds an ordered JSON
 * tree of the colour model, each art, the selection and the optional key object, and ArtToJson and
 * AppearanceToJson descend into styles, paints, colours and effects, dropping values at their
 * defaults in compact mode. Write then lays that tree out with two-space indents, keeping scalars,
 * lists of scalars and small objects on one line. SaveDocumentFile hands the finished text to
 * ReplaceFile, whose temporary file name starts with TemporaryNamePrefix.
 */
#include "cli/documents/document_saving.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "cli/io/file_reading.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;

// Whole numbers are written without a fraction, others as the shortest decimal
// that reads back as the same float (0.1f is written 0.1, not 0.10000000149).
Json Number(float value) {
  // Negative values, including -0, fail signbit and take the decimal path; 3.0f becomes the
  // integer 3.
  if (std::trunc(value) == value && std::fabs(value) < 1e15f && !std::signbit(value)) {
    return static_cast<int64_t>(value);
  }
  char text[32];
  // The float overload of to_chars gives the shortest text that reads back as the same float, and
  // reading it as a double keeps 0.1f printing as 0.1 rather than as the float widened to double.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

// One line with no indentation; invalid UTF-8 is replaced rather than making dump throw.
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

bool IsScalar(const Json& value) { return !value.is_structured(); }

bool FitsOnOneLine(const Json& value) {
  if (IsScalar(value)) return true;
  if (value.is_array()) return std::all_of(value.begin(), value.end(), IsScalar);
  // Arrays of scalars fit at any length, but an object must also be at most 60 bytes in the dump's
  // spaceless form, which is shorter than the spaced form Write produces.
  return std::all_of(value.begin(), value.end(), FitsOnOneLine) && Dump(value).size() <= 60;
}

// Like the sample document: lists of numbers and small objects stay on one line.
void Write(const Json& value, int depth, std::string& out) {
  const std::string inner(2 * static_cast<std::size_t>(depth + 1), ' ');
  const bool isArray = value.is_array();
  // Empty containers always take the one-line form.
  if (FitsOnOneLine(value) || value.empty()) {
    if (IsScalar(value)) {
      out += Dump(value);
      return;
    }
    out += isArray ? "[" : "{ ";
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      out += first ? "" : ", ";
      if (!isArray) out += Dump(key) + ": ";
      Write(item, depth + 1, out);
      first = false;
    }
    // An empty object comes out as "{ }" and an empty array as "[]"; a filled object closes with "
    // }" to match its opening "{ ".
    out += value.empty() ? (isArray ? "]" : "}") : (isArray ? "]" : " }");
    return;
  }
  out += isArray ? "[\n" : "{\n";
  bool first = true;
  for (const auto& [key, item] : value.items()) {
    // Items after the first start on a new line, indented two spaces deeper than their container.
    out += first ? inner : ",\n" + inner;
    if (!isArray) out += Dump(key) + ": ";
    Write(item, depth + 1, out);
    first = false;
  }
  out += "\n" + std::string(2 * static_cast<std::size_t>(depth), ' ') + (isArray ? "]" : "}");
}

bool IsNoColour(const ColourRecord& colour) {
  const ColourRecord none = sim::NoColour();
  // No-colour means the same kind and all four channels equal to those of sim::NoColour.
  return colour.kind == none.kind && std::equal(colour.channel, colour.channel + 4, none.channel);
}

// Adds key: value unless the output is compact and the value is the default.
template <typename T>
void Put(Json& object, const char* key, const T& value, const T& fallback, Detail detail) {
  // Full output writes every key; compact output skips a value equal to its fallback.
  if (detail != Detail::kFull && value == fallback) return;
  if constexpr (std::is_same_v<T, float>) {
    object[key] = Number(value);
  } else {
    object[key] = value;
  }
}

Json ColourToJson(const ColourRecord& colour, Detail detail) {
  // In compact output a no-colour collapses to the string "none".
  if (detail == Detail::kCompact && IsNoColour(colour)) return "none";
  Json channels = Json::array();
  for (float c : colour.channel) channels.push_back(Number(c));
  return Json{{"kind", colour.kind}, {"channels", channels}};
}

Json EffectToJson(const sim::EffectValue& effect, Detail detail) {
  const Json name = effect.nameIsNull ? Json(nullptr) : Json(effect.name);
  // A visible, named effect collapses to its name string in compact output; otherwise it is an
  // object whose name is null when nameIsNull is set.
  if (detail == Detail::kCompact && effect.visible && !effect.nameIsNull) return name;
  Json object{{"name", name}};
  Put(object, "visible", effect.visible, true, detail);
  return object;
}

Json EffectsToJson(const std::vector<sim::EffectValue>& effects, Detail detail) {
  Json list = Json::array();
  for (const sim::EffectValue& effect : effects) list.push_back(EffectToJson(effect, detail));
  return list;
}

Json PaintToJson(const sim::PaintValue& paint, Detail detail) {
  Json object;
  if (paint.isFill) {
    object["fill"] = ColourToJson(paint.fill.colour, detail);
  } else {
    object["stroke"] = ColourToJson(paint.stroke.colour, detail);
  }
  Put(object, "visible", paint.visible, true, detail);
  // Overprint comes from the fill or the stroke record, whichever this paint uses.
  Put(object, "overprint", paint.isFill ? paint.fill.overprint : paint.stroke.overprint, 0, detail);
  if (!paint.isFill) {
    Put(object, "width", paint.stroke.width, 1.0f, detail);
    Put(object, "miterLimit", paint.stroke.miterLimit, 4.0f, detail);
    Put(object, "cap", paint.stroke.cap, 0, detail);
    Put(object, "join", paint.stroke.join, 0, detail);
  }
  const PaintParams zero{};
  // Compact output writes the eight params only when at least one is non-zero.
  if (detail == Detail::kFull || !std::equal(paint.params.value, paint.params.value + 8, zero.value)) {
    Json params = Json::array();
    for (float v : paint.params.value) params.push_back(Number(v));
    object["params"] = params;
  }
  if (detail == Detail::kFull || !paint.effects.empty())
    object["effects"] = EffectsToJson(paint.effects, detail);
  return object;
}

Json ArtToJson(const ArtContent& art) {
  // Bit 8 of the attributes is written as its own flag and the other bits as a number, so
  // attributes 9 becomes fullySelected true and attributes 1.
  constexpr int32_t kFullySelected = 8;
  Json object;
  object["name"] = art.name;
  object["type"] = art.type;
  if (art.parent) object["parent"] = *art.parent;
  if (art.layerGroup) object["layerGroup"] = true;
  if ((art.attributes & kFullySelected) != 0) object["fullySelected"] = true;
  if ((art.attributes & ~kFullySelected) != 0) object["attributes"] = art.attributes & ~kFullySelected;
  // Art appearances are always compact, and one with every value at its default is left out.
  const Json appearance = AppearanceToJson(art.appearance, Detail::kCompact);
  if (!appearance.empty()) object["appearance"] = appearance;
  return object;
}

}  // namespace

Json AppearanceToJson(const sim::StyleValue& style, Detail detail) {
  Json object = Json::object();
  if (detail == Detail::kFull || !style.name.empty()) object["styleName"] = style.name;
  // The default for unnamed is whether the name is empty, so compact output writes it only when
  // the two disagree.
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
  std::string text;
  Write(document, 0, text);
  return text + "\n";
}

std::string TemporaryNamePrefix(std::string_view fileName) {
  constexpr std::size_t kKept = 64;
  std::size_t cut = std::min(fileName.size(), kKept);
  // Steps back while the byte at the cut is a UTF-8 continuation byte (10xxxxxx), so that a
  // character is never split: in a 70-byte name whose byte 64 continues a two-byte character, the
  // cut becomes 63.
  while (cut > 0 && cut < fileName.size() && (static_cast<unsigned char>(fileName[cut]) & 0xC0) == 0x80)
    --cut;
  return "." + std::string(fileName.substr(0, cut)) + ".saving-";
}

std::string SaveDocumentFile(const DocumentContent& content, const std::string& path) {
  // Empty text on success, otherwise ReplaceFile's message naming the path.
  return ReplaceFile(path, SaveDocument(content));
}

}  // namespace cli
