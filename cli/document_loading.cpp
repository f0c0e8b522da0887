/*
 * Turns the JSON text of a document into DocumentContent, or into one error message that names
 * where the fault is. Parsing runs through RepeatedKeyCheck, a SAX handler that builds the JSON
 * tree and rejects a key repeated within one object. ReadDocument then walks the tree with the
 * Read helpers, each given the JSON pointer of the value it reads. Each helper reports a problem
 * by throwing Failure through Fail, so the first fault stops loading. LoadDocument catches it, or
 * a syntax error from the parser, and turns either one into a DocumentError.
 */
#include "cli/document_loading.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <unordered_set>

namespace cli {
namespace {

using Json = nlohmann::ordered_json;
using Pointer = Json::json_pointer;

// An error found while reading, with the JSON pointer of the offending value; Fail throws it and
// LoadDocument catches it.
struct Failure {
  Pointer where;
  std::string what;
};

[[noreturn]] void Fail(const Pointer& where, std::string what) { throw Failure{where, std::move(what)}; }

// The empty pointer is the document itself, so it is named "top level" instead of being left as an
// empty text.
std::string Place(const Pointer& where) {
  const std::string text = where.to_string();
  return text.empty() ? "top level" : text;
}

// Rejects keys outside `allowed`, so a misspelt key is an error instead of a silently ignored one.
void RequireObject(const Json& j, const Pointer& where, std::initializer_list<std::string_view> allowed) {
  if (!j.is_object()) Fail(where, "expected an object");
  for (const auto& [key, value] : j.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    std::string list;
    for (std::string_view name : allowed) list += (list.empty() ? "" : ", ") + std::string(name);
    // Only the first unknown key is reported, with the allowed keys listed, e.g. /arts/0/nmae:
    // unknown key (expected one of: name, type, ...).
    Fail(where / key, "unknown key (expected one of: " + list + ")");
  }
}

// Null when the key is absent, so each optional key is read inside if (const Json* v =
// Member(...)).
const Json* Member(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

int64_t ReadInteger(const Json& j, const Pointer& where, int64_t min, int64_t max) {
  const std::string range = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
  if (!j.is_number_integer()) Fail(where, "expected " + range);
  // A large unsigned value is rejected before the get<int64_t> below, which could otherwise wrap
  // it into range.
  if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(max))
    Fail(where, "expected " + range);
  const int64_t value = j.get<int64_t>();
  if (value < min || value > max) Fail(where, "expected " + range);
  return value;
}

// The bounds come from T: a type of 40000 read as int16_t fails with "expected an integer from
// -32768 to 32767".
template <typename T>
T ReadInt(const Json& j, const Pointer& where) {
  return static_cast<T>(ReadInteger(j, where, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

float ReadFloat(const Json& j, const Pointer& where) {
  if (!j.is_number()) Fail(where, "expected a number");
  // JSON numbers arrive as double; a value beyond float range, such as 1e39, becomes infinite when
  // narrowed and is rejected.
  const float value = static_cast<float>(j.get<double>());
  if (!std::isfinite(value)) Fail(where, "the number is too large for a 32-bit float");
  return value;
}

bool ReadBool(const Json& j, const Pointer& where) {
  if (!j.is_boolean()) Fail(where, "expected true or false");
  return j.get<bool>();
}

std::string ReadString(const Json& j, const Pointer& where) {
  if (!j.is_string()) Fail(where, "expected a text in double quotes");
  return j.get<std::string>();
}

const Json& RequireArray(const Json& j, const Pointer& where) {
  if (!j.is_array()) Fail(where, "expected a list [...]");
  return j;
}

sim::EffectValue ReadEffect(const Json& j, const Pointer& where) {
  // A bare text is shorthand for a visible effect of that name.
  if (j.is_string()) return sim::EffectValue{j.get<std::string>(), true};
  if (!j.is_object()) Fail(where, "expected an effect name or {\"name\": ..., \"visible\": ...}");
  RequireObject(j, where, {"name", "visible"});
  const Json* name = Member(j, "name");
  if (name == nullptr) Fail(where, "an effect needs a \"name\"");
  // A null name stands for an effect whose name the host hands out as a null pointer.
  sim::EffectValue effect;
  effect.nameIsNull = name->is_null();
  if (!effect.nameIsNull) effect.name = ReadString(*name, where / "name");
  if (const Json* visible = Member(j, "visible")) effect.visible = ReadBool(*visible, where / "visible");
  return effect;
}

std::vector<sim::EffectValue> ReadEffects(const Json& j, const Pointer& where) {
  std::vector<sim::EffectValue> effects;
  std::size_t index = 0;
  for (const Json& item : RequireArray(j, where)) effects.push_back(ReadEffect(item, where / index++));
  return effects;
}

ColourRecord ReadColour(const Json& j, const Pointer& where) {
  // The text "none" stands for no colour at all.
  if (j == "none") return sim::NoColour();
  if (!j.is_object()) Fail(where, "expected \"none\" or {\"kind\": ..., \"channels\": [...]}");
  RequireObject(j, where, {"kind", "channels"});
  const Json* kind = Member(j, "kind");
  if (kind == nullptr) Fail(where, "a colour needs a \"kind\"");
  // Value-initialised, so channels that are not listed stay zero: [0.5] sets only the first.
  ColourRecord colour{};
  colour.kind = ReadInt<int32_t>(*kind, where / "kind");
  if (const Json* channels = Member(j, "channels")) {
    RequireArray(*channels, where / "channels");
    if (channels->size() > 4) Fail(where / "channels", "at most 4 channel values");
    for (std::size_t i = 0; i < channels->size(); ++i) {
      colour.channel[i] = ReadFloat((*channels)[i], where / "channels" / i);
    }
  }
  return colour;
}

PaintParams ReadParams(const Json& j, const Pointer& where) {
  PaintParams params{};
  // Exactly eight numbers; unlike the channels of a colour, a shorter list is an error.
  if (!j.is_array() || j.size() != 8) Fail(where, "expected a list of 8 numbers");
  for (std::size_t i = 0; i < 8; ++i) params.value[i] = ReadFloat(j[i], where / i);
  return params;
}

sim::PaintValue ReadPaint(const Json& j, const Pointer& where) {
  if (!j.is_object()) Fail(where, "expected an object with \"fill\" or \"stroke\"");
  const Json* fill = Member(j, "fill");
  const Json* stroke = Member(j, "stroke");
  // Fails when both keys are present or both are absent, so a paint's kind is never in doubt.
  if ((fill == nullptr) == (stroke == nullptr))
    Fail(where, "a paint needs exactly one of \"fill\" or \"stroke\"");

  sim::PaintValue paint;
  paint.isFill = fill != nullptr;
  int32_t overprint = 0;
  if (paint.isFill) {
    // The allowed keys depend on the kind: a fill rejects stroke-only keys such as width.
    RequireObject(j, where, {"fill", "visible", "overprint", "params", "effects"});
    paint.fill.colour = ReadColour(*fill, where / "fill");
  } else {
    RequireObject(
        j, where,
        {"stroke", "visible", "overprint", "width", "miterLimit", "cap", "join", "params", "effects"});
    StrokeRecord& record = paint.stroke;
    record.colour = ReadColour(*stroke, where / "stroke");
    // Defaults for a stroke that gives no width or miter limit.
    record.width = 1.0f;
    record.miterLimit = 4.0f;
    if (const Json* v = Member(j, "width")) record.width = ReadFloat(*v, where / "width");
    if (const Json* v = Member(j, "miterLimit")) record.miterLimit = ReadFloat(*v, where / "miterLimit");
    if (const Json* v = Member(j, "cap")) record.cap = ReadInt<int32_t>(*v, where / "cap");
    if (const Json* v = Member(j, "join")) record.join = ReadInt<int32_t>(*v, where / "join");
  }
  if (const Json* v = Member(j, "overprint")) overprint = ReadInt<int32_t>(*v, where / "overprint");
  (paint.isFill ? paint.fill.overprint : paint.stroke.overprint) = overprint;
  if (const Json* v = Member(j, "visible")) paint.visible = ReadBool(*v, where / "visible");
  if (const Json* v = Member(j, "params")) paint.params = ReadParams(*v, where / "params");
  if (const Json* v = Member(j, "effects")) paint.effects = ReadEffects(*v, where / "effects");
  return paint;
}

// Checks a focus index against the paints already read: -1 means none, and any other value must
// name a paint of the wanted kind. With paints [fill, stroke], focusFill 1 fails with "paint 1 is
// not a fill".
int32_t ReadFocus(const sim::StyleValue& style, const Json& j, const Pointer& where, bool wantFill) {
  const auto count = static_cast<int32_t>(style.paints.size());
  const int32_t index = ReadInt<int32_t>(j, where);
  if (index == -1) return -1;
  if (index < 0 || index >= count)
    Fail(where, "expected -1 or the index of a paint (0 to " + std::to_string(count - 1) + ")");
  if (style.paints[static_cast<std::size_t>(index)].isFill != wantFill) {
    Fail(where,
         std::string("paint ") + std::to_string(index) + " is not a " + (wantFill ? "fill" : "stroke"));
  }
  return index;
}

sim::StyleValue ReadAppearance(const Json& j, const Pointer& where) {
  RequireObject(j, where,
                {"styleName", "unnamed", "pre", "paints", "contents", "focusFill", "focusStroke", "post"});
  sim::StyleValue style;
  if (const Json* v = Member(j, "styleName")) style.name = ReadString(*v, where / "styleName");
  // unnamed follows the name unless the key sets it, so a style without styleName is unnamed.
  style.unnamed = style.name.empty();
  if (const Json* v = Member(j, "unnamed")) style.unnamed = ReadBool(*v, where / "unnamed");
  if (const Json* v = Member(j, "pre")) style.pre = ReadEffects(*v, where / "pre");
  if (const Json* v = Member(j, "paints")) {
    std::size_t index = 0;
    for (const Json& item : RequireArray(*v, where / "paints")) {
      style.paints.push_back(ReadPaint(item, where / "paints" / index++));
    }
  }
  if (const Json* v = Member(j, "post")) style.post = ReadEffects(*v, where / "post");
  // Paints are read before contents and the focus keys, which are checked against their number;
  // with three paints, contents may be 0 to 3.
  if (const Json* v = Member(j, "contents")) {
    style.contents = static_cast<int32_t>(
        ReadInteger(*v, where / "contents", 0, static_cast<int64_t>(style.paints.size())));
  }
  if (const Json* v = Member(j, "focusFill"))
    style.focusFill = ReadFocus(style, *v, where / "focusFill", true);
  if (const Json* v = Member(j, "focusStroke"))
    style.focusStroke = ReadFocus(style, *v, where / "focusStroke", false);
  return style;
}

// The attribute bit that fullySelected stands for.
constexpr int32_t kFullySelected = 8;

ArtContent ReadArt(const Json& j, const Pointer& where) {
  RequireObject(j, where,
                {"name", "type", "parent", "layerGroup", "fullySelected", "attributes", "appearance"});
  ArtContent art;
  const Json* name = Member(j, "name");
  if (name == nullptr) Fail(where, "an art needs a \"name\"");
  art.name = ReadString(*name, where / "name");
  if (art.name.empty()) Fail(where / "name", "the name is empty");
  if (const Json* v = Member(j, "type")) art.type = ReadInt<int16_t>(*v, where / "type");
  if (const Json* v = Member(j, "parent")) art.parent = ReadString(*v, where / "parent");
  if (const Json* v = Member(j, "layerGroup")) art.layerGroup = ReadBool(*v, where / "layerGroup");
  if (const Json* v = Member(j, "attributes")) art.attributes = ReadInt<int32_t>(*v, where / "attributes");
  if (const Json* v = Member(j, "fullySelected")) {
    const bool fullySelected = ReadBool(*v, where / "fullySelected");
    // true sets the bit; false is refused when attributes already carries it, instead of clearing
    // it.
    if (!fullySelected && (art.attributes & kFullySelected) != 0) {
      Fail(where / "fullySelected", "false, but \"attributes\" has the fully-selected value 8");
    }
    if (fullySelected) art.attributes |= kFullySelected;
  }
  if (const Json* v = Member(j, "appearance")) art.appearance = ReadAppearance(*v, where / "appearance");
  return art;
}

DocumentContent ReadDocument(const Json& j) {
  const Pointer root;
  RequireObject(j, root, {"colourModel", "arts", "selection", "keyObject"});
  DocumentContent content;
  if (const Json* v = Member(j, "colourModel"))
    content.colourModel = ReadInt<int16_t>(*v, root / "colourModel");

  std::unordered_set<std::string> names;
  if (const Json* arts = Member(j, "arts")) {
    std::size_t index = 0;
    for (const Json& item : RequireArray(*arts, root / "arts")) {
      const Pointer where = root / "arts" / index++;
      ArtContent art = ReadArt(item, where);
      // A parent must already be listed, which lets BuildDocument resolve parents as it goes. The
      // art's own name is added only afterwards, so an art cannot be its own parent.
      if (art.parent && !names.contains(*art.parent)) {
        Fail(where / "parent", "no art named '" + *art.parent + "' is listed before this one");
      }
      if (!names.insert(art.name).second)
        Fail(where / "name", "another art is already named '" + art.name + "'");
      content.arts.push_back(std::move(art));
    }
  }
  if (const Json* selection = Member(j, "selection")) {
    std::unordered_set<std::string> selected;
    std::size_t index = 0;
    for (const Json& item : RequireArray(*selection, root / "selection")) {
      const Pointer where = root / "selection" / index++;
      std::string name = ReadString(item, where);
      // Each selected name must be a listed art and may appear only once.
      if (!names.contains(name)) Fail(where, "no art is named '" + name + "'");
      if (!selected.insert(name).second) Fail(where, "'" + name + "' is already in the selection");
      content.selection.push_back(std::move(name));
    }
  }
  if (const Json* key = Member(j, "keyObject")) {
    std::string name = ReadString(*key, root / "keyObject");
    // The key object must be a listed art, but it does not have to be in the selection.
    if (!names.contains(name)) Fail(root / "keyObject", "no art is named '" + name + "'");
    content.keyObject = std::move(name);
  }
  return content;
}

// The parser keeps the last of repeated keys; a repeated key in a hand-edited file is a mistake to report.
// The check rides along with the one pass that builds the document: each open object keeps the keys
// it has seen, so the cost is one lookup per key whatever the size of the file.
class RepeatedKeyCheck {
 public:
  // Passes each SAX event on to the library's DOM builder, which fills result, and keeps one frame
  // per open object or list beside it.
  explicit RepeatedKeyCheck(Json& result) : builder_(result) {}

  // Each scalar is forwarded and then counted as an element of the enclosing list.
  bool null() { return Value(builder_.null()); }
  bool boolean(bool value) { return Value(builder_.boolean(value)); }
  bool number_integer(Json::number_integer_t value) { return Value(builder_.number_integer(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Value(builder_.number_unsigned(value)); }
  bool number_float(Json::number_float_t value, const std::string& text) {
    return Value(builder_.number_float(value, text));
  }
  bool string(std::string& value) { return Value(builder_.string(value)); }
  bool binary(Json::binary_t& value) { return Value(builder_.binary(value)); }
  // The frame is opened before forwarding, so the next key finds its object's frame at depth_ - 1.
  bool start_object(std::size_t elements) {
    Open(true);
    return builder_.start_object(elements);
  }
  bool key(std::string& name) {
    Frame& frame = frames_[depth_ - 1];
    // Fail throws Failure out of sax_parse: {"a":1,"a":2} fails with /a: the key is repeated.
    if (!frame.Insert(name)) Fail(CurrentPlace() / name, "the key is repeated");
    return builder_.key(name);
  }
  bool end_object() {
    // The frame is closed first, so Value counts the finished object in the enclosing list.
    --depth_;
    return Value(builder_.end_object());
  }
  bool start_array(std::size_t elements) {
    Open(false);
    return builder_.start_array(elements);
  }
  bool end_array() {
    --depth_;
    return Value(builder_.end_array());
  }
  // The error's own type travels on, so the caller catches a syntax error as one.
  template <class Error>
  bool parse_error(std::size_t position, const std::string& token, const Error& error) {
    return builder_.parse_error(position, token, error);
  }

 private:
  // Frames are kept for reuse once closed, so a document of many small objects allocates for its
  // deepest nesting only. Keys are compared one by one while there are few, as in almost every object.
  struct Frame {
    // Up to this many keys are searched in the list; at the seventeenth key the set is filled from
    // the list once and used from then on.
    static constexpr std::size_t kListedKeys = 16;
    bool isObject = false;
    std::size_t index = 0;
    std::vector<std::string> keys;
    std::unordered_set<std::string> manyKeys;

    void Reset(bool object) {
      isObject = object;
      index = 0;
      keys.clear();
      // Only a frame that used the set pays for emptying it.
      if (!manyKeys.empty()) manyKeys = {};
    }
    bool Insert(const std::string& name) {
      if (keys.size() < kListedKeys) {
        if (std::find(keys.begin(), keys.end(), name) != keys.end()) return false;
      } else {
        if (manyKeys.empty()) manyKeys.insert(keys.begin(), keys.end());
        if (!manyKeys.insert(name).second) return false;
      }
      // keys grows in both cases, because CurrentPlace reads keys.back() as the member being
      // parsed.
      keys.push_back(name);
      return true;
    }
  };

  void Open(bool object) {
    // Closed frames stay allocated; a new frame is added only when a new greatest depth is
    // reached.
    if (depth_ == frames_.size()) frames_.emplace_back();
    frames_[depth_++].Reset(object);
  }

  // Counts a finished element of the enclosing list, so a place names its index.
  bool Value(bool keepGoing) {
    // index counts finished elements, so while an element is being parsed it equals that element's
    // position.
    if (depth_ > 0 && !frames_[depth_ - 1].isObject) ++frames_[depth_ - 1].index;
    return keepGoing;
  }

  // The place of the innermost open object or list.
  Pointer CurrentPlace() const {
    Pointer where;
    // Stops before the innermost frame: each outer frame gives the key or index of the child it
    // holds, which leads to the innermost open container. For {"arts":[{"name":1,"name":2}]} key()
    // then reports /arts/0/name.
    for (std::size_t i = 0; i + 1 < depth_; ++i) {
      const Frame& frame = frames_[i];
      where = frame.isObject ? where / frame.keys.back() : where / frame.index;
    }
    return where;
  }

  nlohmann::detail::json_sax_dom_parser<Json> builder_;
  std::vector<Frame> frames_;
  std::size_t depth_ = 0;
};

// "source:line:column: what", the form editors and terminals know how to jump to.
std::string SyntaxError(std::string_view source, const nlohmann::json::parse_error& error) {
  // regex_search finds the phrase anywhere in the parser's message and rebuilds it as
  // source:line:column: message. A message without that phrase falls back to the byte offset.
  static const std::regex kPlace(R"(parse error at line (\d+), column (\d+): (.*))");
  std::cmatch match;
  const std::string what = error.what();
  const std::string file(source);
  if (!std::regex_search(what.c_str(), match, kPlace))
    return file + ": byte " + std::to_string(error.byte) + ": " + what;
  return file + ":" + match[1].str() + ":" + match[2].str() + ": " + match[3].str();
}

}  // namespace

LoadedDocument LoadDocument(std::string_view text, std::string_view source) {
  const std::string prefix = std::string(source) + ": ";
  try {
    Json json;
    RepeatedKeyCheck builder(json);
    // sax_parse runs the handler over the whole text before ReadDocument checks the tree, so a
    // syntax error or repeated key is reported before any content rule.
    Json::sax_parse(text.begin(), text.end(), &builder);
    return ReadDocument(json);
  } catch (const Failure& failure) {
    // For example doc.json: /arts/2/parent: no art named 'x' is listed before this one.
    return DocumentError{prefix + Place(failure.where) + ": " + failure.what};
  } catch (const nlohmann::json::parse_error& error) {
    return DocumentError{SyntaxError(source, error)};
  }
}

LoadedDocument LoadDocumentFile(const std::string& path) {
  // Binary mode passes the bytes through unchanged, so the parser sees the line ends as they are
  // in the file.
  std::ifstream file(path, std::ios::binary);
  if (!file) return DocumentError{path + ": cannot open the document file"};
  std::ostringstream text;
  text << file.rdbuf();
  // bad() reports a failed read; reaching the end of the file does not set it.
  if (file.bad()) return DocumentError{path + ": cannot read the document file"};
  return LoadDocument(text.str(), path);
}

}  // namespace cli
