// The simulated host's document: art objects, immutable styles, style parsers.
// Everything the module sees of it goes through the art, style, parser,
// matching-art and document suites; tests and tools build and read it here.
//
// Handles the document hands out are tokens, not addresses: a null, stale,
// foreign (another document's) or wrong-kind handle is recognised and answered
// with an error code, never followed into memory. Serials are never reused, so
// a stale handle cannot alias a newer object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "frame/host_interface.h"
#include "sim/error_codes.h"

namespace sim {

// How the host answers a read of an entry that is not there: no fill or stroke in focus, no key
// object, no parent of a top-level art. Hosts differ, and the module must behave the same under
// both. An index past a count and a null or stale handle are refused with an error under both.
enum class MissingEntryAnswer {
  kNullHandle,  // answer 0 and write a null handle
  kErrorCode,   // answer kNoEntry and leave the output as the caller set it
};

struct EffectValue {
  std::string name{};
  bool visible = true;
  // EffectName hands out a null pointer for this effect (name must then be empty).
  bool nameIsNull = false;
  bool operator==(const EffectValue&) const = default;
};

struct PaintValue {
  bool isFill = true;
  bool visible = true;
  FillRecord fill{};      // meaningful when isFill
  StrokeRecord stroke{};  // meaningful when !isFill
  PaintParams params{};
  std::vector<EffectValue> effects{};
  // Kind, visibility, the record bytes of its kind, the params bytes and the effects.
  bool operator==(const PaintValue& other) const;
};

// A whole appearance as a plain value, so tests compare appearances in one assertion.
// Loading a style into a parser and building a style from it unchanged gives an
// equal value, name and unnamed flag included.
struct StyleValue {
  std::vector<EffectValue> pre{};
  std::vector<PaintValue> paints{};  // index 0 is the top
  std::vector<EffectValue> post{};
  int32_t contents = 0;    // 0 (above every paint) .. paints.size() (below every paint)
  int32_t focusFill = -1;  // index into paints, -1 = none set (the topmost fill has the focus)
  int32_t focusStroke = -1;
  std::string name{};  // graphic style name; unnamed styles may carry one too
  bool unnamed = true;
  bool operator==(const StyleValue&) const = default;
};

// Readable one-line-per-entry text of a style, for test failure messages and tools.
std::string Describe(const StyleValue& style);
std::string Describe(const PaintValue& paint);
// Test frameworks pick these up to print values in failure messages.
void PrintTo(const StyleValue& style, std::ostream* out);
void PrintTo(const PaintValue& paint, std::ostream* out);
void PrintTo(const EffectValue& effect, std::ostream* out);

PaintValue MakeFill(ColourRecord colour, bool visible = true, std::vector<EffectValue> effects = {});
PaintValue MakeStroke(ColourRecord colour, float width = 1.0f, bool visible = true,
                      std::vector<EffectValue> effects = {});
ColourRecord NoColour();  // kind 6
ColourRecord Colour(int32_t kind, float c1, float c2, float c3, float c4 = 0.0f);

struct ArtDescription {
  std::string name{};
  int16_t type = 1;
  ArtHandle parent = nullptr;  // null or a live art of the same document
  bool layerGroup = false;
  int32_t attributes = 0;  // 8 = fully selected
  StyleValue style{};
};

class Document {
 public:
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Test-side calls with a bad handle or an inconsistent value throw std::invalid_argument.
  ArtHandle AddArt(const ArtDescription& artDescription);
  ArtHandle FindArt(const std::string& name) const;  // the first created of that name; null when absent
  ArtHandle FirstArt() const;                        // the first created; null when there is none
  std::string NameOf(ArtHandle art) const;
  std::vector<ArtHandle> Arts() const;                       // in creation order
  std::vector<ArtHandle> ChildrenOf(ArtHandle art) const;    // those whose parent it is, in creation order
  const ArtDescription& DescriptionOf(ArtHandle art) const;  // name, type, parent, flags (style as created)
  void SetAttributes(ArtHandle art, int32_t attributes);
  // Its handle and those of the art inside it become stale; they also leave the
  // selection and the key object.
  void RemoveArt(ArtHandle art);

  // Handed to the module as given: a test may put null or stale handles in.
  void SetSelection(std::vector<ArtHandle> selection);
  const std::vector<ArtHandle>& Selection() const;
  void SetKeyArt(ArtHandle art);
  ArtHandle KeyArt() const;
  void SetColourModel(int16_t model);
  int16_t ColourModel() const;
  void SetMissingEntryAnswer(MissingEntryAnswer answer);  // kNullHandle until set
  MissingEntryAnswer GetMissingEntryAnswer() const;

  // The art's current style. A new StyleValue makes a new immutable style.
  StyleValue StyleOf(ArtHandle art) const;
  ArtStyleHandle StyleHandleOf(ArtHandle art) const;
  void SetStyle(ArtHandle art, const StyleValue& style);
  ArtStyleHandle MakeStyle(const StyleValue& style);  // a style no art uses yet
  StyleValue StyleValueOf(ArtStyleHandle style) const;
  bool IsLiveStyle(ArtStyleHandle style) const;
  void SetStyleUsable(ArtStyleHandle style, bool usable);

  // What a parser describes right now, as a style value (focus as the parser would build it).
  StyleValue ParserValueOf(StyleParserHandle parser) const;

  int32_t LiveParsers() const;  // parsers created and not yet disposed of
  int32_t ParsersCreated() const;
  int32_t StylesCreated() const;
  int32_t LiveStyles() const;
  int32_t LivePaints() const;  // in parsers, detached and kept, or made and not yet inserted
  int32_t LiveEffects() const;

  // Styles no art uses are reclaimed, oldest first, once more than this many
  // exist; their handles go stale (StyleIsUsable answers 0). Default 4096.
  void SetStyleRetention(std::size_t unusedStylesKept);
  // The same once the unused styles together hold more than this many bytes, the newest
  // excepted. Default 32 MiB: thousands of edits of a large appearance keep a bounded memory.
  void SetStyleRetentionBytes(std::size_t unusedStyleBytes);
  std::size_t UnusedStyleBytes() const;  // as counted for the budget

  // Suite tables served by this document; the host registers them.
  static const ArtSuite* ArtSuiteTable();
  static const ArtStyleSuite* ArtStyleSuiteTable();
  static const ArtStyleParserSuite* ArtStyleParserSuiteTable();
  static const MatchingArtSuite* MatchingArtSuiteTable();
  static const DocumentSuite* DocumentSuiteTable();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  friend struct HostInternals;  // the document suites the host serves work on the model through this
};

}  // namespace sim
