#include "cli/documents/document_loading.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <unordered_set>

#include "cli/io/file_reading.h"
#include "cli/io/system_io.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;
using Pointer = Json::json_pointer;

struct Failure {
  Pointer where;
  std::string what;
};

[[noreturn]] void Fail(const Pointer& where, std::string what) { throw Failure{where, std::move(what)}; }

// Where a value sits, as the reader goes down to it: a link to the enclosing place and one step. It is
// made into a JSON pointer only for a message, so that reading a large document builds none.
class Path {
 public:
  Path() = default;
  Path operator/(std::string_view key) const { return Path(this, key, 0); }
  Path operator/(std::size_t index) const { return Path(this, {}, index + 1); }
  Pointer ToPointer() const {
    if (parent_ == nullptr) return Pointer();
    return index_ > 0 ? parent_->ToPointer() / (index_ - 1) : parent_->ToPointer() / std::string(key_);
  }

 private:
  Path(const Path* parent, std::string_view key, std::size_t index)
      : parent_(parent), key_(key), index_(index) {}

  const Path* parent_ = nullptr;
  std::string_view key_;
  std::size_t index_ = 0;  // 1 + the list index, or 0 for a key
};

[[noreturn]] void Fail(const Path& where, std::string what) { Fail(where.ToPointer(), std::move(what)); }

std::string Place(const Pointer& where) {
  const std::string text = where.to_string();
  return text.empty() ? "top level" : Excerpt(text);
}

// A name as it appears in a message: quoted, and short even when the name is not.
std::string Quote(std::string_view name) { return "'" + Excerpt(name) + "'"; }

// Rejects keys outside `allowed`, so a misspelt key is an error instead of a silently ignored one.
void RequireObject(const Json& j, const Path& where, std::initializer_list<std::string_view> allowed) {
  if (!j.is_object()) Fail(where, "expected an object");
  for (const auto& [key, value] : j.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    std::string list;
    for (std::string_view name : allowed) list += (list.empty() ? "" : ", ") + std::string(name);
    Fail(where / key, "unknown key (expected one of: " + list + ")");
  }
}

const Json* Member(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

int64_t ReadInteger(const Json& j, const Path& where, int64_t min, int64_t max) {
  const std::string range = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
  if (!j.is_number_integer()) Fail(where, "expected " + range);
  if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(max))
    Fail(where, "expected " + range);
  const int64_t value = j.get<int64_t>();
  if (value < min || value > max) Fail(where, "expected " + range);
  return value;
}

template <typename T>
T ReadInt(const Json& j, const Path& where) {
  return static_cast<T>(ReadInteger(j, where, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

float ReadFloat(const Json& j, const Path& where) {
  if (!j.is_number()) Fail(where, "expected a number");
  const double value = j.get<double>();
  // Checked before the conversion: a double beyond the float range has no float value. The bound is
  // where rounding to float would reach infinity (the largest float plus half its last step).
  static const double kFloatRoundsToInfinity = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
  if (!(std::fabs(value) < kFloatRoundsToInfinity)) Fail(where, "the number is too large for a 32-bit float");
  return static_cast<float>(value);
}

bool ReadBool(const Json& j, const Path& where) {
  if (!j.is_boolean()) Fail(where, "expected true or false");
  return j.get<bool>();
}

// The host hands texts to the module as C strings: a NUL would silently cut them.
std::string ReadString(const Json& j, const Path& where) {
  if (!j.is_string()) Fail(where, "expected a text in double quotes");
  std::string text = j.get<std::string>();
  if (text.find('\0') != std::string::npos) Fail(where, "the text contains a NUL character (\\u0000)");
  return text;
}

const Json& RequireArray(const Json& j, const Path& where) {
  if (!j.is_array()) Fail(where, "expected a list [...]");
  return j;
}

sim::EffectValue ReadEffect(const Json& j, const Path& where) {
  if (j.is_string()) return sim::EffectValue{ReadString(j, where), true};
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

std::vector<sim::EffectValue> ReadEffects(const Json& j, const Path& where) {
  std::vector<sim::EffectValue> effects;
  std::size_t index = 0;
  for (const Json& item : RequireArray(j, where)) effects.push_back(ReadEffect(item, where / index++));
  return effects;
}

ColourRecord ReadColour(const Json& j, const Path& where) {
  if (j == "none") return sim::NoColour();
  if (!j.is_object()) Fail(where, "expected \"none\" or {\"kind\": ..., \"channels\": [...]}");
  RequireObject(j, where, {"kind", "channels"});
  const Json* kind = Member(j, "kind");
  if (kind == nullptr) Fail(where, "a colour needs a \"kind\"");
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

PaintParams ReadParams(const Json& j, const Path& where) {
  PaintParams params{};
  if (!j.is_array() || j.size() != 8) Fail(where, "expected a list of 8 numbers");
  for (std::size_t i = 0; i < 8; ++i) params.value[i] = ReadFloat(j[i], where / i);
  return params;
}

sim::PaintValue ReadPaint(const Json& j, const Path& where) {
  if (!j.is_object()) Fail(where, "expected an object with \"fill\" or \"stroke\"");
  const Json* fill = Member(j, "fill");
  const Json* stroke = Member(j, "stroke");
  if ((fill == nullptr) == (stroke == nullptr))
    Fail(where, "a paint needs exactly one of \"fill\" or \"stroke\"");

  sim::PaintValue paint;
  paint.isFill = fill != nullptr;
  int32_t overprint = 0;
  if (paint.isFill) {
    RequireObject(j, where, {"fill", "visible", "overprint", "params", "effects"});
    paint.fill.colour = ReadColour(*fill, where / "fill");
  } else {
    RequireObject(
        j, where,
        {"stroke", "visible", "overprint", "width", "miterLimit", "cap", "join", "params", "effects"});
    StrokeRecord& record = paint.stroke;
    record.colour = ReadColour(*stroke, where / "stroke");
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

int32_t ReadFocus(const sim::StyleValue& style, const Json& j, const Path& where, bool wantFill) {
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

sim::StyleValue ReadAppearance(const Json& j, const Path& where) {
  RequireObject(j, where,
                {"styleName", "unnamed", "pre", "paints", "contents", "focusFill", "focusStroke", "post"});
  sim::StyleValue style;
  if (const Json* v = Member(j, "styleName")) style.name = ReadString(*v, where / "styleName");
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

constexpr int32_t kFullySelected = 8;

ArtContent ReadArt(const Json& j, const Path& where) {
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
    if (!fullySelected && (art.attributes & kFullySelected) != 0) {
      Fail(where / "fullySelected", "false, but \"attributes\" has the fully-selected value 8");
    }
    if (fullySelected) art.attributes |= kFullySelected;
  }
  if (const Json* v = Member(j, "appearance")) art.appearance = ReadAppearance(*v, where / "appearance");
  return art;
}

// The arts are read one by one as the parser finishes each, so that the parsed form of a large document
// never exists whole beside what is read from it. What is wrong with an art is kept until the parse has
// ended and the top level is checked: a syntax error anywhere, a wrong key or a bad colour model at the
// top is still reported first, and among the arts the first one wrong.
struct ArtsReader {
  DocumentContent content;
  std::unordered_set<std::string> names;
  std::size_t index = 0;
  std::optional<Failure> failure;

  void Add(const Json& item) {
    if (failure) return;
    const Path root;
    const Path list = root / "arts";
    const Path where = list / index++;
    try {
      ArtContent art = ReadArt(item, where);
      if (art.parent && !names.contains(*art.parent)) {
        Fail(where / "parent", "no art named " + Quote(*art.parent) + " is listed before this one");
      }
      if (!names.insert(art.name).second)
        Fail(where / "name", "another art is already named " + Quote(art.name));
      content.arts.push_back(std::move(art));
    } catch (Failure& wrong) {
      failure = std::move(wrong);
    }
  }
};

// The top level, once parsed, with the arts already read by `arts` (the parsed "arts" list is empty).
DocumentContent ReadDocument(const Json& j, ArtsReader& arts) {
  const Path root;
  RequireObject(j, root, {"colourModel", "arts", "selection", "keyObject"});
  DocumentContent& content = arts.content;
  if (const Json* v = Member(j, "colourModel"))
    content.colourModel = ReadInt<int16_t>(*v, root / "colourModel");

  const std::unordered_set<std::string>& names = arts.names;
  if (const Json* list = Member(j, "arts")) {
    RequireArray(*list, root / "arts");
    if (arts.failure) throw *arts.failure;
  }
  if (const Json* selection = Member(j, "selection")) {
    const Path list = root / "selection";
    std::unordered_set<std::string> selected;
    std::size_t index = 0;
    for (const Json& item : RequireArray(*selection, list)) {
      const Path where = list / index++;
      std::string name = ReadString(item, where);
      if (!names.contains(name)) Fail(where, "no art is named " + Quote(name));
      if (!selected.insert(name).second) Fail(where, Quote(name) + " is already in the selection");
      content.selection.push_back(std::move(name));
    }
  }
  if (const Json* key = Member(j, "keyObject")) {
    std::string name = ReadString(*key, root / "keyObject");
    if (!names.contains(name)) Fail(root / "keyObject", "no art is named " + Quote(name));
    content.keyObject = std::move(name);
  }
  return std::move(content);
}

// Builds the parsed value. The library's own builder finds the place of every key by a search through
// the keys before it, which makes an object of many keys cost the square of their number; keys that
// the repeated-key check below has already seen to be new are simply appended.
class ValueBuilder {
 public:
  // Each element of the top level's "arts" list goes to `onArt` once complete, instead of into the list.
  using ArtHandler = std::function<void(const Json&)>;

  ValueBuilder(Json& result, ArtHandler onArt) : result_(result), onArt_(std::move(onArt)) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(Json::number_integer_t value) { return Put(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
  bool number_float(Json::number_float_t value, const std::string&) { return Put(value); }
  bool string(std::string& value) { return Put(std::move(value)); }
  bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool key(std::string& name) {
    if (open_.size() == 1) nextIsArts_ = name == "arts";
    Json::object_t::Container& members = open_.back()->get_ref<Json::object_t&>();
    members.emplace_back(name, nullptr);
    slot_ = &members.back().second;
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }
  // The error goes on as the library's own exception, so the caller catches a syntax error as one.
  template <class Error>
  bool parse_error(std::size_t, const std::string&, const Error& error) {
    throw error;
  }

 private:
  template <class Value>
  Json* Place(Value&& value) {
    if (open_.empty()) {
      result_ = Json(std::forward<Value>(value));
      return &result_;
    }
    if (open_.back() == artsList_) {
      element_ = Json(std::forward<Value>(value));
      return &element_;
    }
    if (Json& parent = *open_.back(); parent.is_array()) {
      Json::array_t& items = parent.get_ref<Json::array_t&>();
      items.emplace_back(std::forward<Value>(value));
      return &items.back();
    }
    *slot_ = Json(std::forward<Value>(value));
    return slot_;
  }
  template <class Value>
  bool Put(Value&& value) {
    Place(std::forward<Value>(value));
    DeliverArt();
    return true;
  }
  bool Open(Json&& empty) {
    const bool isArts = empty.is_array() && open_.size() == 1 && nextIsArts_;
    Json* placed = Place(std::move(empty));
    if (isArts) artsList_ = placed;
    open_.push_back(placed);
    return true;
  }
  bool Close() {
    open_.pop_back();
    DeliverArt();
    return true;
  }
  // After a value is complete: when it was an art, it is read and let go.
  void DeliverArt() {
    if (open_.empty() || open_.back() != artsList_) return;
    onArt_(element_);
    element_ = Json();
  }

  Json& result_;
  ArtHandler onArt_;
  Json* artsList_ = nullptr;  // the top level's "arts" list, once open
  bool nextIsArts_ = false;   // the top level's key just read is "arts"
  Json element_;              // the art being parsed
  std::vector<Json*> open_;   // the objects and lists being filled, innermost last
  Json* slot_ = nullptr;      // where the value of the key just read goes
};

// The parser keeps the last of repeated keys; a repeated key in a hand-edited file is a mistake to report.
// The check rides along with the one pass that builds the document: each open object keeps the keys
// it has seen, so the cost is one lookup per key whatever the size of the file.
class RepeatedKeyCheck {
 public:
  RepeatedKeyCheck(Json& result, ValueBuilder::ArtHandler onArt) : builder_(result, std::move(onArt)) {}

  bool null() { return Value(builder_.null()); }
  bool boolean(bool value) { return Value(builder_.boolean(value)); }
  bool number_integer(Json::number_integer_t value) { return Value(builder_.number_integer(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Value(builder_.number_unsigned(value)); }
  bool number_float(Json::number_float_t value, const std::string& text) {
    return Value(builder_.number_float(value, text));
  }
  bool string(std::string& value) { return Value(builder_.string(value)); }
  bool binary(Json::binary_t& value) { return Value(builder_.binary(value)); }
  bool start_object(std::size_t elements) {
    Open(true);
    return builder_.start_object(elements);
  }
  bool key(std::string& name) {
    Frame& frame = frames_[depth_ - 1];
    if (!frame.Insert(name)) Fail(CurrentPlace() / name, "the key is repeated");
    return builder_.key(name);
  }
  bool end_object() {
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
    static constexpr std::size_t kListedKeys = 16;
    bool isObject = false;
    std::size_t index = 0;
    std::vector<std::string> keys;
    std::unordered_set<std::string> manyKeys;

    void Reset(bool object) {
      isObject = object;
      index = 0;
      keys.clear();
      if (!manyKeys.empty()) manyKeys = {};
    }
    bool Insert(const std::string& name) {
      if (keys.size() < kListedKeys) {
        if (std::find(keys.begin(), keys.end(), name) != keys.end()) return false;
      } else {
        if (manyKeys.empty()) manyKeys.insert(keys.begin(), keys.end());
        if (!manyKeys.insert(name).second) return false;
      }
      keys.push_back(name);
      return true;
    }
  };

  void Open(bool object) {
    if (depth_ == frames_.size()) frames_.emplace_back();
    frames_[depth_++].Reset(object);
  }

  // Counts a finished element of the enclosing list, so a place names its index.
  bool Value(bool keepGoing) {
    if (depth_ > 0 && !frames_[depth_ - 1].isObject) ++frames_[depth_ - 1].index;
    return keepGoing;
  }

  // The place of the innermost open object or list.
  Pointer CurrentPlace() const {
    Pointer where;
    for (std::size_t i = 0; i + 1 < depth_; ++i) {
      const Frame& frame = frames_[i];
      where = frame.isObject ? where / frame.keys.back() : where / frame.index;
    }
    return where;
  }

  ValueBuilder builder_;
  std::vector<Frame> frames_;
  std::size_t depth_ = 0;
};

// Counts lines and columns up to a byte offset, for "source:line:column" places.
struct TextPlace {
  std::size_t line = 1;
  std::size_t column = 1;
};

TextPlace PlaceOfByte(std::string_view text, std::size_t offset) {
  TextPlace place;
  offset = std::min(offset, text.size());
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++place.line;
      place.column = 1;
    } else {
      ++place.column;
    }
  }
  return place;
}

// Nesting is checked before parsing: the parsed form of a deep chain of brackets costs far more memory
// than its text, and no document needs more than a handful of levels.
std::optional<std::size_t> TooDeepAt(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDocumentDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::nullopt;
}

// The parser's message quotes the whole offending token, which may be the rest of a large file.
std::string ShortenToken(std::string message) {
  static constexpr std::string_view kLastRead = "last read: '";
  const std::size_t found = message.find(kLastRead);
  if (found == std::string::npos) return Excerpt(message, 240);
  const std::size_t start = found + kLastRead.size();
  std::size_t end = message.rfind("'; expected");
  if (end == std::string::npos || end < start)
    end = message.back() == '\'' ? message.size() - 1 : message.size();
  return message.substr(0, start) + Excerpt(std::string_view(message).substr(start, end - start)) +
         message.substr(end);
}

// Finds where the parser stopped and in which value, by parsing again without building anything.
// Only runs after a failed parse, so the normal load pays nothing for it.
class ErrorLocator {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  bool null() { return Value(); }
  bool boolean(bool) { return Value(); }
  bool number_integer(number_integer_t) { return Value(); }
  bool number_unsigned(number_unsigned_t) { return Value(); }
  bool number_float(number_float_t, const string_t&) { return Value(); }
  bool string(string_t&) { return Value(); }
  bool binary(binary_t&) { return Value(); }
  bool start_object(std::size_t) { return Open(true); }
  bool key(string_t& key) {
    frames_.back().key = key;
    frames_.back().hasKey = true;
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(false); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception&) {
    position_ = position;
    token_ = token;
    for (const Frame& frame : frames_) {
      if (frame.isObject && frame.hasKey) where_ /= frame.key;
      if (!frame.isObject) where_ /= frame.index;
    }
    return false;
  }

  std::size_t position() const { return position_; }
  const Pointer& where() const { return where_; }
  const std::string& token() const { return token_; }

 private:
  struct Frame {
    bool isObject;
    bool hasKey = false;
    std::string key;
    std::size_t index = 0;
  };
  bool Open(bool isObject) {
    frames_.push_back(Frame{isObject, false, {}, 0});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return Value();
  }
  bool Value() {
    if (!frames_.empty()) {
      if (frames_.back().isObject) {
        frames_.back().hasKey = false;
      } else {
        ++frames_.back().index;
      }
    }
    return true;
  }

  std::vector<Frame> frames_;
  std::size_t position_ = 0;
  std::string token_;
  Pointer where_;
};

// "source:line:column: what", the form editors and terminals know how to jump to; a number the parser
// cannot hold is reported at its JSON pointer like every other bad value.
std::string ParseFailure(std::string_view text, std::string_view source,
                         const nlohmann::json::exception& error) {
  ErrorLocator locator;
  Json::sax_parse(text.begin(), text.end(), &locator);
  const std::string file(source);
  if (dynamic_cast<const nlohmann::json::out_of_range*>(&error) != nullptr) {
    return file + ": " + Place(locator.where()) + ": the number " + Excerpt(locator.token()) +
           " is out of range";
  }
  // Drops the parser's own heading and place: "[json.exception.parse_error.101] parse error at line 4,
  // column 3: "; the place is computed here from the byte where the parser stopped.
  std::string what = ShortenToken(error.what());
  if (const std::size_t column = what.find(", column "); column != std::string::npos) {
    if (const std::size_t colon = what.find(": ", column); colon != std::string::npos)
      what.erase(0, colon + 2);
  } else if (const std::size_t heading = what.find("] ");
             what.starts_with("[json.exception.") && heading != std::string::npos) {
    what.erase(0, heading + 2);
  }
  // The parser counts the byte after the offending one; the place of that byte reads better.
  const TextPlace place = PlaceOfByte(text, locator.position() > 0 ? locator.position() - 1 : 0);
  return file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": " + what;
}

}  // namespace

LoadedDocument LoadDocument(std::string_view text, std::string_view source) {
  const std::string prefix = std::string(source) + ": ";
  if (text.size() > kMaxDocumentBytes) {
    return DocumentError{prefix + "the document is larger than " + SizeText(kMaxDocumentBytes)};
  }
  // The parser takes a NUL byte for the end of the text and would accept a document cut there. JSON
  // has no place for one, not even inside a string, so it is refused where it is.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    const TextPlace place = PlaceOfByte(text, nul);
    return DocumentError{std::string(source) + ":" + std::to_string(place.line) + ":" +
                         std::to_string(place.column) +
                         ": syntax error: a NUL byte is not allowed in a document"};
  }
  if (const std::optional<std::size_t> deep = TooDeepAt(text)) {
    const TextPlace place = PlaceOfByte(text, *deep);
    return DocumentError{std::string(source) + ":" + std::to_string(place.line) + ":" +
                         std::to_string(place.column) + ": values nested more than " +
                         std::to_string(kMaxDocumentDepth) + " levels deep"};
  }
  try {
    Json json;
    ArtsReader arts;
    RepeatedKeyCheck builder(json, [&arts](const Json& item) { arts.Add(item); });
    Json::sax_parse(text.begin(), text.end(), &builder);
    return ReadDocument(json, arts);
  } catch (const Failure& failure) {
    return DocumentError{prefix + Place(failure.where) + ": " + failure.what};
  } catch (const nlohmann::json::parse_error& error) {
    return DocumentError{ParseFailure(text, source, error)};
  } catch (const nlohmann::json::out_of_range& error) {
    return DocumentError{ParseFailure(text, source, error)};
  } catch (const nlohmann::json::exception& error) {
    // Every value is checked for its type before it is read; this is a last guard, not a path.
    return DocumentError{prefix + Excerpt(error.what(), 240)};
  }
}

LoadedDocument LoadDocumentFile(const std::string& path) {
  std::string text;
  if (std::string error = ReadFile(path, "document", kMaxDocumentBytes, text); !error.empty()) {
    return DocumentError{std::move(error)};
  }
  return LoadDocument(text, path);
}

}  // namespace cli
