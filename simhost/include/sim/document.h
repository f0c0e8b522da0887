// The simulated host's document: art objects, immutable styles, style parsers.
// Everything the module sees of it goes through the art, style, parser,
// matching-art and document suites; tests and tools build and read it here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/host_interface.h"

namespace sim {

struct EffectValue {
  std::string name;
  bool visible = true;
  bool operator==(const EffectValue&) const = default;
};

struct PaintValue {
  bool isFill = true;
  bool visible = true;
  FillRecord fill{};      // meaningful when isFill
  StrokeRecord stroke{};  // meaningful when !isFill
  PaintParams params{};
  std::vector<EffectValue> effects;
  bool operator==(const PaintValue& other) const;  // compares the record bytes of its kind
};

// A whole appearance as a plain value, so tests compare appearances in one assertion.
struct StyleValue {
  std::vector<EffectValue> pre;
  std::vector<PaintValue> paints;  // index 0 is the top
  std::vector<EffectValue> post;
  int32_t contents = 0;     // 0 (above every paint) .. paints.size() (below every paint)
  int32_t focusFill = -1;   // index into paints, -1 = none
  int32_t focusStroke = -1;
  std::string name;         // graphic style name
  bool unnamed = true;
  bool operator==(const StyleValue&) const = default;
};

// Readable one-line-per-entry text of a style, for test failure messages and tools.
std::string Describe(const StyleValue& style);
PaintValue MakeFill(ColourRecord colour, bool visible = true, std::vector<EffectValue> effects = {});
PaintValue MakeStroke(ColourRecord colour, float width = 1.0f, bool visible = true,
                      std::vector<EffectValue> effects = {});
ColourRecord NoColour();                       // kind 6
ColourRecord Colour(int32_t kind, float c1, float c2, float c3, float c4 = 0.0f);

struct ArtSpec {
  std::string name;
  int16_t type = 1;
  ArtHandle parent = nullptr;
  bool layerGroup = false;
  int32_t attributes = 0;  // 8 = fully selected
  StyleValue style;
};

class Document {
 public:
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  ArtHandle AddArt(const ArtSpec& spec);
  ArtHandle FindArt(const std::string& name) const;  // null when absent
  std::string NameOf(ArtHandle art) const;
  std::vector<ArtHandle> Arts() const;  // in creation order
  const ArtSpec& SpecOf(ArtHandle art) const;  // name, type, parent, flags (style as created)
  void RemoveArt(ArtHandle art);  // its handle becomes stale

  void SetSelection(std::vector<ArtHandle> selection);
  const std::vector<ArtHandle>& Selection() const;
  void SetKeyArt(ArtHandle art);
  ArtHandle KeyArt() const;
  void SetColourModel(int16_t model);
  int16_t ColourModel() const;

  // The art's current style. A new StyleValue makes a new immutable style.
  StyleValue StyleOf(ArtHandle art) const;
  ArtStyleHandle StyleHandleOf(ArtHandle art) const;
  void SetStyle(ArtHandle art, const StyleValue& style);
  StyleValue StyleValueOf(ArtStyleHandle style) const;
  void SetStyleUsable(ArtStyleHandle style, bool usable);

  int32_t LiveParsers() const;     // parsers created and not yet disposed of
  int32_t ParsersCreated() const;
  int32_t StylesCreated() const;

  // Suite tables served by this document; the host registers them.
  static const ArtSuite* ArtSuiteTable();
  static const ArtStyleSuite* ArtStyleSuiteTable();
  static const ArtStyleParserSuite* ArtStyleParserSuiteTable();
  static const MatchingArtSuite* MatchingArtSuiteTable();
  static const DocumentSuite* DocumentSuiteTable();

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace sim
