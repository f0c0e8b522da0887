// Style parsers: the editable lists a style is loaded into and rebuilt from.
//
// Ownership: a parser owns what is in its lists and what was detached from it
// with discard 0 ("kept"); disposing of the parser destroys all of it. A kept
// object becomes part of whichever parser it is inserted into next.
#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "document_model.h"

namespace sim {

namespace {

using Place = EffectObject::Place;

// Searched from the back: callers that empty a list detach its last entry first, and a search from
// the front would make emptying a list quadratic in its length.
template <class List>
bool Erase(List& list, uint64_t token) {
  // `std::next(found).base()` turns the reverse iterator into a forward iterator to the same
  // element. Only the last occurrence of the token is removed.
  auto found = std::find(list.rbegin(), list.rend(), token);
  if (found == list.rend()) return false;
  list.erase(std::next(found).base());
  return true;
}

// Returns the index of the first occurrence, or -1 when the token is absent.
int32_t IndexIn(const std::vector<uint64_t>& list, uint64_t token) {
  auto found = std::find(list.begin(), list.end(), token);
  return found == list.end() ? -1 : static_cast<int32_t>(found - list.begin());
}

int32_t Count(const std::vector<uint64_t>& list) { return static_cast<int32_t>(list.size()); }

// Positions at or past the end mean the end; negative positions are refused.
bool ClampPosition(int32_t& position, const std::vector<uint64_t>& list) {
  // For a list of 3, a position of 7 becomes 3, which appends; a position of -1 is refused and the
  // position is left unchanged.
  if (position < 0) return false;
  position = std::min(position, Count(list));
  return true;
}

}  // namespace

ParserObject* Document::Impl::FindParser(const void* handle) {
  // Each kind has its own map, and tokens are never reused, so a handle of another kind or of a
  // destroyed object finds nothing and yields null.
  auto found = parsers.find(TokenOf(handle));
  return found == parsers.end() ? nullptr : &found->second;
}

PaintObject* Document::Impl::FindPaint(const void* handle) {
  auto found = paints.find(TokenOf(handle));
  return found == paints.end() ? nullptr : &found->second;
}

EffectObject* Document::Impl::FindEffect(const void* handle) {
  auto found = effects.find(TokenOf(handle));
  return found == effects.end() ? nullptr : &found->second;
}

uint64_t Document::Impl::NewEffect(const EffectValue& value, Place place, uint64_t parser, uint64_t paint) {
  const uint64_t token = NewToken(ObjectKind::kEffect);
  effects[token] = EffectObject{value.name, value.nameIsNull, value.visible, place, parser, paint};
  NameNewHandle(token, "effect");
  return token;
}

uint64_t Document::Impl::NewPaint(const PaintValue& value, uint64_t parser, bool listed) {
  const uint64_t token = NewToken(ObjectKind::kPaint);
  // `paint` stays a valid reference while the loop below fills the effects map, because only the
  // paints map could invalidate it.
  PaintObject& paint = paints[token];
  paint.isFill = value.isFill;
  paint.visible = value.visible;
  paint.fill = value.fill;
  paint.stroke = value.stroke;
  paint.params = value.params;
  paint.parser = parser;
  paint.listed = listed;
  NameNewHandle(token, "paint");
  for (const EffectValue& effect : value.effects) {
    // The value's effects become new effect objects placed in this paint, with no parser of their
    // own.
    paint.effects.push_back(NewEffect(effect, Place::kPaint, 0, token));
  }
  return token;
}

// This removes the effect from no list; each caller erases or clears the list that held it.
void Document::Impl::DestroyEffect(uint64_t effect) {
  effects.erase(effect);
  ForgetHandleName(effect);
}

void Document::Impl::DestroyPaint(uint64_t paint) {
  // The token must be live, because the found iterator is used unchecked. The paint's own effects
  // are destroyed along with it.
  auto found = paints.find(paint);
  for (uint64_t effect : found->second.effects) DestroyEffect(effect);
  paints.erase(found);
  ForgetHandleName(paint);
}

// Only listed objects are destroyed; kept paints and kept effects survive. The name and unnamed
// flag are left for the caller to set.
void Document::Impl::ClearParserLists(ParserObject& parser) {
  for (uint64_t effect : parser.pre) DestroyEffect(effect);
  for (uint64_t effect : parser.post) DestroyEffect(effect);
  for (uint64_t paint : parser.paints) DestroyPaint(paint);
  parser.pre.clear();
  parser.post.clear();
  parser.paints.clear();
  parser.contents = 0;
  parser.focusFill = 0;
  parser.focusStroke = 0;
}

// The explicit focus while it is listed, else the topmost paint of that kind.
uint64_t Document::Impl::FocusedPaint(const ParserObject& parser, bool fill) const {
  const uint64_t explicitFocus = fill ? parser.focusFill : parser.focusStroke;
  // With paints [stroke A, fill B, fill C] and no focusFill, the answer is B. With focusFill set
  // to C, the answer is C; once C is detached and kept, the answer falls back to B. If there is no
  // paint of the kind, the answer is 0.
  if (explicitFocus != 0 && IndexIn(parser.paints, explicitFocus) >= 0) return explicitFocus;
  for (uint64_t paint : parser.paints) {
    if (paints.at(paint).isFill == fill) return paint;
  }
  return 0;
}

EffectValue Document::Impl::ValueOfEffect(uint64_t effect) const {
  const EffectObject& object = effects.at(effect);
  return EffectValue{object.name, object.visible, object.nameIsNull};
}

StyleValue Document::Impl::ValueOfParser(const ParserObject& parser) const {
  // This snapshots only the lists; kept objects and the parser's handles play no part in the
  // value.
  StyleValue value;
  for (uint64_t effect : parser.pre) value.pre.push_back(ValueOfEffect(effect));
  for (uint64_t paint : parser.paints) {
    const PaintObject& object = paints.at(paint);
    PaintValue& out = value.paints.emplace_back();
    out.isFill = object.isFill;
    out.visible = object.visible;
    out.fill = object.fill;
    out.stroke = object.stroke;
    out.params = object.params;
    for (uint64_t effect : object.effects) out.effects.push_back(ValueOfEffect(effect));
  }
  for (uint64_t effect : parser.post) value.post.push_back(ValueOfEffect(effect));
  value.contents = parser.contents;
  // An unset or unlisted focus stays unset, so a style loaded and rebuilt unchanged compares equal.
  value.focusFill = parser.focusFill ? IndexIn(parser.paints, parser.focusFill) : -1;
  value.focusStroke = parser.focusStroke ? IndexIn(parser.paints, parser.focusStroke) : -1;
  value.name = parser.name;
  value.unnamed = parser.unnamed;
  return value;
}

// ---- parser lifecycle

HostError Document::Impl::CreateStyleParser(StyleParserHandle* out) {
  if (!out) return doc_error::kBadParameter;
  const uint64_t token = NewToken(ObjectKind::kParser);
  // Default-constructs an empty parser: no lists, contents 0, no focus and unnamed true.
  parsers[token];
  ++parsersCreated;
  NameNewHandle(token, "parser");
  *out = HandleOf<StyleParserHandle>(token);
  return 0;
}

HostError Document::Impl::DisposeStyleParser(StyleParserHandle parser) {
  // The listed objects go first, then the kept paints (with their effects) and the kept effects.
  // The map entry is erased last, since `object` points into it.
  ParserObject* object = FindParser(parser);
  if (!object) return doc_error::kBadHandle;
  ClearParserLists(*object);
  for (uint64_t paint : object->keptPaints) DestroyPaint(paint);
  for (uint64_t effect : object->keptEffects) DestroyEffect(effect);
  parsers.erase(TokenOf(parser));
  ForgetHandleName(TokenOf(parser));
  return 0;
}

HostError Document::Impl::LoadStyleIntoParser(StyleParserHandle parser, ArtStyleHandle style) {
  ParserObject* object = FindParser(parser);
  const StyleObject* styleObject = FindStyle(style);
  // Both handles are checked before anything is cleared, so a bad style leaves the parser as it
  // was.
  if (!object || !styleObject) return doc_error::kBadHandle;
  const StyleValue& value = styleObject->value;
  const uint64_t owner = TokenOf(parser);
  // Every load makes fresh tokens, so effect and paint handles from an earlier load stop being
  // live. The kept lists are left alone.
  ClearParserLists(*object);
  for (const EffectValue& effect : value.pre) object->pre.push_back(NewEffect(effect, Place::kPre, owner, 0));
  for (const PaintValue& paint : value.paints) object->paints.push_back(NewPaint(paint, owner, true));
  for (const EffectValue& effect : value.post)
    object->post.push_back(NewEffect(effect, Place::kPost, owner, 0));
  // A stored contents of 5 with 3 paints becomes 3.
  object->contents = std::clamp(value.contents, 0, Count(object->paints));
  // A focus index that is out of range, or that names a paint of the other kind, becomes 0, so
  // FocusedPaint falls back to the topmost paint of that kind.
  auto focusOf = [&](int32_t index, bool fill) -> uint64_t {
    if (index < 0 || index >= Count(object->paints) || value.paints[index].isFill != fill) return 0;
    return object->paints[index];
  };
  object->focusFill = focusOf(value.focusFill, true);
  object->focusStroke = focusOf(value.focusStroke, false);
  object->name = value.name;
  object->unnamed = value.unnamed;
  return 0;
}

HostError Document::Impl::StyleFromParser(StyleParserHandle parser, ArtStyleHandle* out) {
  const ParserObject* object = FindParser(parser);
  if (!object) return doc_error::kBadHandle;
  if (!out) return doc_error::kBadParameter;
  *out = HandleOf<ArtStyleHandle>(NewStyle(ValueOfParser(*object)));
  return 0;
}

// ---- reading the lists

int32_t Document::Impl::PreEffectCount(StyleParserHandle parser) {
  const ParserObject* object = FindParser(parser);
  // A bad handle counts as 0, the same as an empty list.
  return object ? Count(object->pre) : 0;
}

int32_t Document::Impl::PostEffectCount(StyleParserHandle parser) {
  const ParserObject* object = FindParser(parser);
  return object ? Count(object->post) : 0;
}

int32_t Document::Impl::PaintCount(StyleParserHandle parser) {
  const ParserObject* object = FindParser(parser);
  return object ? Count(object->paints) : 0;
}

int32_t Document::Impl::PaintEffectCount(PaintFieldHandle paint) {
  const PaintObject* object = FindPaint(paint);
  return object ? Count(object->effects) : 0;
}

namespace {
template <class Handle>
HostError ItemAt(const std::vector<uint64_t>& list, int32_t index, Handle* out) {
  // A null out pointer and an index outside 0..count-1 both give kBadParameter.
  if (!out || index < 0 || index >= Count(list)) return doc_error::kBadParameter;
  *out = HandleOf<Handle>(list[index]);
  return 0;
}
}  // namespace

HostError Document::Impl::PreEffectAt(StyleParserHandle parser, int32_t index, EffectHandle* out) {
  const ParserObject* object = FindParser(parser);
  return object ? ItemAt(object->pre, index, out) : doc_error::kBadHandle;
}

HostError Document::Impl::PostEffectAt(StyleParserHandle parser, int32_t index, EffectHandle* out) {
  const ParserObject* object = FindParser(parser);
  return object ? ItemAt(object->post, index, out) : doc_error::kBadHandle;
}

HostError Document::Impl::PaintAt(StyleParserHandle parser, int32_t index, PaintFieldHandle* out) {
  const ParserObject* object = FindParser(parser);
  return object ? ItemAt(object->paints, index, out) : doc_error::kBadHandle;
}

HostError Document::Impl::PaintEffectAt(PaintFieldHandle paint, int32_t index, EffectHandle* out) {
  const PaintObject* object = FindPaint(paint);
  return object ? ItemAt(object->effects, index, out) : doc_error::kBadHandle;
}

// ---- inserting

HostError Document::Impl::InsertPreEffect(StyleParserHandle parser, int32_t position, EffectHandle effect) {
  ParserObject* object = FindParser(parser);
  EffectObject* effectObject = FindEffect(effect);
  if (!object || !effectObject) return doc_error::kBadHandle;
  // Only a kept effect may be inserted; one that is listed anywhere, or sits in a paint, is
  // refused.
  if (effectObject->place != Place::kKept) return doc_error::kInUse;
  if (!ClampPosition(position, object->pre)) return doc_error::kBadParameter;
  // A kept effect's owner is always live, because disposing of a parser destroys its kept effects.
  // An effect kept by another parser moves to this one here.
  Erase(parsers.at(effectObject->parser).keptEffects, TokenOf(effect));
  effectObject->place = Place::kPre;
  effectObject->parser = TokenOf(parser);
  object->pre.insert(object->pre.begin() + position, TokenOf(effect));
  return 0;
}

HostError Document::Impl::InsertPaint(StyleParserHandle parser, int32_t position, PaintFieldHandle paint) {
  ParserObject* object = FindParser(parser);
  PaintObject* paintObject = FindPaint(paint);
  if (!object || !paintObject) return doc_error::kBadHandle;
  // Refused only while listed: a free paint from NewFillPaint or NewStrokePaint, or a paint kept
  // by any parser, may be inserted.
  if (paintObject->listed) return doc_error::kInUse;
  if (!ClampPosition(position, object->paints)) return doc_error::kBadParameter;
  if (paintObject->parser != 0) Erase(parsers.at(paintObject->parser).keptPaints, TokenOf(paint));
  paintObject->parser = TokenOf(parser);
  paintObject->listed = true;
  object->paints.insert(object->paints.begin() + position, TokenOf(paint));
  // A paint inserted at the contents' place goes above the contents.
  if (position <= object->contents) ++object->contents;
  return 0;
}

HostError Document::Impl::InsertPaintEffect(StyleParserHandle parser, PaintFieldHandle paint,
                                            int32_t position, EffectHandle effect) {
  const ParserObject* object = FindParser(parser);
  PaintObject* paintObject = FindPaint(paint);
  EffectObject* effectObject = FindEffect(effect);
  // The paint must already belong to this parser, whether listed or kept. A paint that is free or
  // owned by another parser counts as a bad handle.
  if (!object || !paintObject || !effectObject || paintObject->parser != TokenOf(parser)) {
    return doc_error::kBadHandle;
  }
  if (effectObject->place != Place::kKept) return doc_error::kInUse;
  if (!ClampPosition(position, paintObject->effects)) return doc_error::kBadParameter;
  Erase(parsers.at(effectObject->parser).keptEffects, TokenOf(effect));
  effectObject->place = Place::kPaint;
  // While inside a paint, an effect's owner is found through the paint, so its parser field is
  // cleared.
  effectObject->parser = 0;
  effectObject->paint = TokenOf(paint);
  paintObject->effects.insert(paintObject->effects.begin() + position, TokenOf(effect));
  return 0;
}

// ---- detaching

namespace {
void KeepEffect(EffectObject& effect, uint64_t token, uint64_t parserToken, ParserObject& parser) {
  // The effect always goes to the kept list of the detaching parser, even when it came from a
  // paint.
  effect.place = Place::kKept;
  effect.parser = parserToken;
  effect.paint = 0;
  parser.keptEffects.push_back(token);
}
}  // namespace

HostError Document::Impl::DetachPreEffect(StyleParserHandle parser, EffectHandle effect, int32_t discard) {
  ParserObject* object = FindParser(parser);
  EffectObject* effectObject = FindEffect(effect);
  if (!object || !effectObject) return doc_error::kBadHandle;
  // An effect that is not in this parser's list is refused with nothing changed.
  if (!Erase(object->pre, TokenOf(effect))) return doc_error::kBadParameter;
  if (discard) {
    DestroyEffect(TokenOf(effect));
  } else {
    KeepEffect(*effectObject, TokenOf(effect), TokenOf(parser), *object);
  }
  return 0;
}

HostError Document::Impl::DetachPostEffect(StyleParserHandle parser, EffectHandle effect, int32_t discard) {
  ParserObject* object = FindParser(parser);
  EffectObject* effectObject = FindEffect(effect);
  if (!object || !effectObject) return doc_error::kBadHandle;
  if (!Erase(object->post, TokenOf(effect))) return doc_error::kBadParameter;
  if (discard) {
    DestroyEffect(TokenOf(effect));
  } else {
    KeepEffect(*effectObject, TokenOf(effect), TokenOf(parser), *object);
  }
  return 0;
}

HostError Document::Impl::DetachPaint(StyleParserHandle parser, PaintFieldHandle paint, int32_t discard) {
  ParserObject* object = FindParser(parser);
  PaintObject* paintObject = FindPaint(paint);
  if (!object || !paintObject) return doc_error::kBadHandle;
  // With paints [A, B, C] and contents at 2, detaching A makes contents 1; detaching C leaves it
  // at 2.
  const int32_t index = IndexIn(object->paints, TokenOf(paint));
  if (index < 0) return doc_error::kBadParameter;
  object->paints.erase(object->paints.begin() + index);
  // The contents keep their neighbours.
  if (index < object->contents) --object->contents;
  if (discard) {
    // Only a discarded paint clears the focus. A kept paint keeps it, but FocusedPaint ignores a
    // focus that is not listed, so the focus comes back if the paint is reinserted.
    if (object->focusFill == TokenOf(paint)) object->focusFill = 0;
    if (object->focusStroke == TokenOf(paint)) object->focusStroke = 0;
    DestroyPaint(TokenOf(paint));
  } else {
    // The paint keeps its parser field, which lets InsertPaint find the kept list to erase it
    // from.
    paintObject->listed = false;
    object->keptPaints.push_back(TokenOf(paint));
  }
  return 0;
}

HostError Document::Impl::DetachPaintEffect(StyleParserHandle parser, PaintFieldHandle paint,
                                            EffectHandle effect, int32_t discard) {
  ParserObject* object = FindParser(parser);
  PaintObject* paintObject = FindPaint(paint);
  EffectObject* effectObject = FindEffect(effect);
  // Detaching from a kept paint of this parser is allowed, because only ownership is checked, not
  // listing.
  if (!object || !paintObject || !effectObject || paintObject->parser != TokenOf(parser)) {
    return doc_error::kBadHandle;
  }
  if (!Erase(paintObject->effects, TokenOf(effect))) return doc_error::kBadParameter;
  if (discard) {
    DestroyEffect(TokenOf(effect));
  } else {
    KeepEffect(*effectObject, TokenOf(effect), TokenOf(parser), *object);
  }
  return 0;
}

HostError Document::Impl::ClearAllEffects(StyleParserHandle parser) {
  // This destroys listed effects only. Kept effects, and effects inside kept paints, survive, and
  // the paints, contents and focus are unchanged.
  ParserObject* object = FindParser(parser);
  if (!object) return doc_error::kBadHandle;
  for (uint64_t effect : object->pre) DestroyEffect(effect);
  for (uint64_t effect : object->post) DestroyEffect(effect);
  object->pre.clear();
  object->post.clear();
  for (uint64_t paint : object->paints) {
    PaintObject& paintObject = paints.at(paint);
    for (uint64_t effect : paintObject.effects) DestroyEffect(effect);
    paintObject.effects.clear();
  }
  return 0;
}

// ---- focus and contents

HostError Document::Impl::FocusFillPaint(StyleParserHandle parser, PaintFieldHandle* out) {
  const ParserObject* object = FindParser(parser);
  if (!object) return doc_error::kBadHandle;
  if (!out) return doc_error::kBadParameter;
  // With no paint of the kind, AnswerEntry writes null or returns kNoEntry, as the host's
  // convention says.
  return AnswerEntry(HandleOf<PaintFieldHandle>(FocusedPaint(*object, true)), out);
}

HostError Document::Impl::FocusStrokePaint(StyleParserHandle parser, PaintFieldHandle* out) {
  const ParserObject* object = FindParser(parser);
  if (!object) return doc_error::kBadHandle;
  if (!out) return doc_error::kBadParameter;
  return AnswerEntry(HandleOf<PaintFieldHandle>(FocusedPaint(*object, false)), out);
}

// Changes the focus on the style itself: no new style is made. The paint's index
// in the parser must name a paint of the same kind in the style.
HostError Document::Impl::SetPaintFocus(ArtStyleHandle style, StyleParserHandle parser,
                                        PaintFieldHandle paint) {
  StyleObject* styleObject = FindStyle(style);
  ParserObject* object = FindParser(parser);
  const PaintObject* paintObject = FindPaint(paint);
  if (!styleObject || !object || !paintObject) return doc_error::kBadHandle;
  // The index is found in the parser but checked against the style's own paints. With parser
  // paints [fill, stroke] and the stroke given, index 1 must be a stroke in the style, and then
  // the style's focusStroke becomes 1.
  const int32_t index = IndexIn(object->paints, TokenOf(paint));
  StyleValue& value = styleObject->value;
  if (index < 0 || index >= static_cast<int32_t>(value.paints.size()) ||
      value.paints[index].isFill != paintObject->isFill) {
    return doc_error::kBadParameter;
  }
  (paintObject->isFill ? value.focusFill : value.focusStroke) = index;
  (paintObject->isFill ? object->focusFill : object->focusStroke) = TokenOf(paint);
  return 0;
}

int32_t Document::Impl::ContentsPosition(StyleParserHandle parser) {
  const ParserObject* object = FindParser(parser);
  // A bad handle reads as 0, the same as contents at the bottom.
  return object ? object->contents : 0;
}

HostError Document::Impl::PlaceContents(StyleParserHandle parser, int32_t position) {
  ParserObject* object = FindParser(parser);
  if (!object) return doc_error::kBadHandle;
  // Unlike inserts, out-of-range positions are refused rather than clamped; the paint count itself
  // is allowed.
  if (position < 0 || position > Count(object->paints)) return doc_error::kBadParameter;
  object->contents = position;
  return 0;
}

// ---- the test side

StyleValue Document::ParserValueOf(StyleParserHandle parser) const {
  // This throws rather than returning a code, since only tests call it.
  auto found = impl_->parsers.find(TokenOf(parser));
  if (found == impl_->parsers.end()) throw std::invalid_argument("not a live parser of this document");
  return impl_->ValueOfParser(found->second);
}

int32_t Document::LiveParsers() const { return static_cast<int32_t>(impl_->parsers.size()); }
int32_t Document::ParsersCreated() const { return impl_->parsersCreated; }
// This count includes paints that are listed, kept, or free and never inserted.
int32_t Document::LivePaints() const { return static_cast<int32_t>(impl_->paints.size()); }
int32_t Document::LiveEffects() const { return static_cast<int32_t>(impl_->effects.size()); }

}  // namespace sim
