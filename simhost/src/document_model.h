// The document's objects and the operations the suites perform on them.
// Every operation checks its handles against the live objects of their kind and
// answers an error code without touching anything when one is bad.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "sim/document.h"

namespace sim {

enum class ObjectKind : uint64_t { kArt = 1, kStyle, kParser, kPaint, kEffect };

// A token is the kind in bits 48..51 under a fixed tag, and a process-wide serial
// below: it is never a valid address, and never handed out twice.
uint64_t NewToken(ObjectKind kind);

inline uint64_t TokenOf(const void* handle) { return reinterpret_cast<uintptr_t>(handle); }

template <class Handle>
Handle HandleOf(uint64_t token) {
  return reinterpret_cast<Handle>(static_cast<uintptr_t>(token));
}

struct EffectObject {
  enum class Place { kPre, kPost, kPaint, kKept };
  std::string name;
  bool nameIsNull = false;
  bool visible = true;
  Place place = Place::kKept;
  uint64_t parser = 0;  // owner when in pre, post or kept
  uint64_t paint = 0;   // container when in a paint field
};

struct PaintObject {
  bool isFill = true;
  bool visible = true;
  FillRecord fill{};
  StrokeRecord stroke{};
  PaintParams params{};
  std::vector<uint64_t> effects;
  uint64_t parser = 0;  // owning parser; 0 = made by NewFillPaint/NewStrokePaint and not yet inserted
  bool listed = false;  // in its parser's paint list (else detached and kept, or free)
};

struct ParserObject {
  std::vector<uint64_t> pre;
  std::vector<uint64_t> paints;
  std::vector<uint64_t> post;
  int32_t contents = 0;
  uint64_t focusFill = 0;  // explicit focus; 0 or not listed = the topmost fill
  uint64_t focusStroke = 0;
  std::vector<uint64_t> keptPaints;  // detached with discard 0
  std::vector<uint64_t> keptEffects;
  std::string name;
  bool unnamed = true;
};

struct StyleObject {
  StyleValue value;
  std::size_t bytes = 0;  // the memory its value holds, counted once when it is made
  bool usable = true;
  int32_t users = 0;  // arts whose current style this is
};

struct ArtObject {
  ArtDescription artDescription;
  uint64_t style = 0;
};

struct Document::Impl {
  // ---- arts (document_art.cpp)
  std::unordered_map<uint64_t, ArtObject> arts;
  std::vector<uint64_t> artOrder;
  // Arts by name, each name's arts in creation order, so that naming an art costs the same whatever
  // the document's size. AddArt and RemoveArt keep it in step with `arts`.
  std::unordered_map<std::string, std::vector<uint64_t>> artsByName;
  // Each parent's arts in creation order, so that listing them costs what they are, not the document.
  std::unordered_map<uint64_t, std::vector<uint64_t>> artsByParent;
  std::vector<ArtHandle> selection;
  ArtHandle keyArt = nullptr;
  int16_t colourModel = 0;
  MissingEntryAnswer missingEntry = MissingEntryAnswer::kNullHandle;
  // The list SelectedArtList handed out last; replaced, and so freed, by the next call.
  std::unique_ptr<ArtHandle[]> listedArts;
  std::unique_ptr<ArtHandle*> listedCell;

  ArtObject* FindArt(const void* handle);
  const ArtObject& ArtOrThrow(const void* handle) const;
  void SetArtStyle(ArtObject& art, uint64_t style);

  HostError ArtTypeOf(ArtHandle art, int16_t* type);
  HostError ArtAttributes(ArtHandle art, int32_t mask, int32_t* attributes);
  HostError ArtParent(ArtHandle art, ArtHandle* parent);
  HostError KeyArtOut(ArtHandle* key);
  HostError ArtIsLayerGroup(ArtHandle art, int32_t* isLayerGroup);
  HostError SelectedArtList(ArtHandle*** list, int32_t* count);
  HostError DocumentColourModel(int16_t* model);
  // Writes a found handle; for a missing one answers as the host's convention says.
  template <class Handle>
  HostError AnswerEntry(Handle found, Handle* out) const {
    if (found == nullptr && missingEntry == MissingEntryAnswer::kErrorCode) return kNoEntry;
    *out = found;
    return 0;
  }

  // ---- styles (document_styles.cpp)
  std::unordered_map<uint64_t, StyleObject> styles;
  std::set<uint64_t> unusedStyles;  // no art uses them; tokens grow, so oldest first
  std::size_t unusedStylesKept = 4096;
  std::size_t unusedStyleBytes = 0;  // what the unused styles hold together
  std::size_t unusedStyleBytesKept = std::size_t{32} << 20;
  int32_t stylesCreated = 0;

  StyleObject* FindStyle(const void* handle);
  uint64_t NewStyle(StyleValue value);
  void AddStyleUser(uint64_t style);
  void DropStyleUser(uint64_t style);
  void MarkUnused(uint64_t style);
  void ReclaimStyles();

  HostError ArtStyleOf(ArtHandle art, ArtStyleHandle* style);
  HostError ApplyArtStyle(ArtHandle art, ArtStyleHandle style);
  HostError StyleNameOf(ArtStyleHandle style, StringHandle* name, int32_t* unnamed);
  int32_t StyleIsUsable(ArtStyleHandle style);

  // ---- parsers (document_parser.cpp)
  std::unordered_map<uint64_t, ParserObject> parsers;
  std::unordered_map<uint64_t, PaintObject> paints;
  std::unordered_map<uint64_t, EffectObject> effects;
  int32_t parsersCreated = 0;

  ParserObject* FindParser(const void* handle);
  PaintObject* FindPaint(const void* handle);
  EffectObject* FindEffect(const void* handle);
  uint64_t NewEffect(const EffectValue& value, EffectObject::Place place, uint64_t parser, uint64_t paint);
  uint64_t NewPaint(const PaintValue& value, uint64_t parser, bool listed);
  void DestroyEffect(uint64_t effect);
  void DestroyPaint(uint64_t paint);
  void ClearParserLists(ParserObject& parser);
  uint64_t FocusedPaint(const ParserObject& parser, bool fill) const;
  StyleValue ValueOfParser(const ParserObject& parser) const;
  EffectValue ValueOfEffect(uint64_t effect) const;

  HostError CreateStyleParser(StyleParserHandle* out);
  HostError DisposeStyleParser(StyleParserHandle parser);
  HostError LoadStyleIntoParser(StyleParserHandle parser, ArtStyleHandle style);
  int32_t PreEffectCount(StyleParserHandle parser);
  int32_t PostEffectCount(StyleParserHandle parser);
  int32_t PaintCount(StyleParserHandle parser);
  int32_t PaintEffectCount(PaintFieldHandle paint);
  HostError PreEffectAt(StyleParserHandle parser, int32_t index, EffectHandle* out);
  HostError PostEffectAt(StyleParserHandle parser, int32_t index, EffectHandle* out);
  HostError PaintAt(StyleParserHandle parser, int32_t index, PaintFieldHandle* out);
  HostError PaintEffectAt(PaintFieldHandle paint, int32_t index, EffectHandle* out);
  HostError InsertPreEffect(StyleParserHandle parser, int32_t position, EffectHandle effect);
  HostError InsertPaint(StyleParserHandle parser, int32_t position, PaintFieldHandle paint);
  HostError InsertPaintEffect(StyleParserHandle parser, PaintFieldHandle paint, int32_t position,
                              EffectHandle effect);
  HostError DetachPreEffect(StyleParserHandle parser, EffectHandle effect, int32_t discard);
  HostError DetachPostEffect(StyleParserHandle parser, EffectHandle effect, int32_t discard);
  HostError DetachPaint(StyleParserHandle parser, PaintFieldHandle paint, int32_t discard);
  HostError DetachPaintEffect(StyleParserHandle parser, PaintFieldHandle paint, EffectHandle effect,
                              int32_t discard);
  HostError ClearAllEffects(StyleParserHandle parser);
  HostError FocusFillPaint(StyleParserHandle parser, PaintFieldHandle* out);
  HostError FocusStrokePaint(StyleParserHandle parser, PaintFieldHandle* out);
  HostError SetPaintFocus(ArtStyleHandle style, StyleParserHandle parser, PaintFieldHandle paint);
  int32_t ContentsPosition(StyleParserHandle parser);
  HostError PlaceContents(StyleParserHandle parser, int32_t position);
  HostError StyleFromParser(StyleParserHandle parser, ArtStyleHandle* out);

  // ---- paint fields and effects (document_paint.cpp)
  int32_t PaintIsFill(PaintFieldHandle paint);
  HostError FillOfPaint(PaintFieldHandle paint, FillRecord* fill, PaintParams* params);
  HostError StrokeOfPaint(PaintFieldHandle paint, StrokeRecord* stroke, PaintParams* params);
  HostError SetFillOfPaint(PaintFieldHandle paint, const FillRecord* fill, const PaintParams* params);
  HostError SetStrokeOfPaint(PaintFieldHandle paint, const StrokeRecord* stroke, const PaintParams* params);
  HostError NewFillPaint(const FillRecord* fill, const void* zero, const PaintParams* params,
                         PaintFieldHandle* out);
  HostError NewStrokePaint(const StrokeRecord* stroke, const PaintParams* params, PaintFieldHandle* out);
  HostError EffectName(EffectHandle effect, const char** name, int32_t* unused1, int32_t* unused2);
  HostError EffectIsVisible(EffectHandle effect, int32_t* visible);
  HostError PaintIsVisible(PaintFieldHandle paint, int32_t* visible);
};

// Gives a new handle its readable name in the current host's call log ("paint#7"),
// and lets the host drop the name once the object is gone for good.
void NameNewHandle(uint64_t token, const char* kind);
void ForgetHandleName(uint64_t token);

}  // namespace sim
