// Styles: immutable appearance values that art objects use, and their reclaiming.
#include <algorithm>
#include <stdexcept>

#include "document_model.h"
#include "sim/host.h"

namespace sim {

namespace {

// A focus of -1 means no focus and is accepted. Any other value must index a paint of the matching
// kind. Example: with paints [fill, stroke], focusFill 1 throws because paints[1] is a stroke,
// while focusFill 0 passes.
void CheckFocus(const StyleValue& style, int32_t focus, bool fill, const char* what) {
  if (focus == -1) return;
  if (focus < 0 || focus >= static_cast<int32_t>(style.paints.size()) || style.paints[focus].isFill != fill) {
    throw std::invalid_argument(std::string(what) + " does not name a paint of that kind");
  }
}

// An effect marked as having a null name must carry empty text. An effect with a non-null name may
// have any text, including empty.
void CheckEffects(const std::vector<EffectValue>& effects) {
  for (const EffectValue& effect : effects) {
    if (effect.nameIsNull && !effect.name.empty()) throw std::invalid_argument("a null effect name has text");
  }
}

// Values made by tests must be ones a parser could have built.
void CheckStyleValue(const StyleValue& style) {
  // Contents may equal the paint count, meaning after the last paint. With 3 paints, 0 through 3
  // pass and 4 or -1 throw.
  if (style.contents < 0 || style.contents > static_cast<int32_t>(style.paints.size())) {
    throw std::invalid_argument("contents position outside 0..paint count");
  }
  CheckFocus(style, style.focusFill, true, "focusFill");
  CheckFocus(style, style.focusStroke, false, "focusStroke");
  CheckEffects(style.pre);
  CheckEffects(style.post);
  // Each paint's own effects are checked with the same rule as the style's pre and post effects.
  for (const PaintValue& paint : style.paints) CheckEffects(paint.effects);
}

// Counts the vector's capacity rather than its size, plus each name's capacity, so reserved but
// unused space is included.
std::size_t EffectsBytes(const std::vector<EffectValue>& effects) {
  std::size_t bytes = effects.capacity() * sizeof(EffectValue);
  for (const EffectValue& effect : effects) bytes += effect.name.capacity();
  return bytes;
}

// Close to what the allocator hands out for the value; only the retention's budget depends on it.
std::size_t StyleBytes(const StyleValue& style) {
  // The paints vector is counted by capacity, and each paint's effects are added in the loop
  // below.
  std::size_t bytes = sizeof(StyleObject) + style.name.capacity() + EffectsBytes(style.pre) +
                      EffectsBytes(style.post) + style.paints.capacity() * sizeof(PaintValue);
  for (const PaintValue& paint : style.paints) bytes += EffectsBytes(paint.effects);
  return bytes;
}

}  // namespace

// ---- the model's side

StyleObject* Document::Impl::FindStyle(const void* handle) {
  // Returns null for a handle whose token is not a live style, which includes any style already
  // reclaimed.
  auto found = styles.find(TokenOf(handle));
  return found == styles.end() ? nullptr : &found->second;
}

// A new style starts with no users, so it enters the unused set at once. Reclaiming then runs with
// it included and may remove older unused styles.
uint64_t Document::Impl::NewStyle(StyleValue value) {
  const uint64_t token = NewToken(ObjectKind::kStyle);
  StyleObject& style = styles[token];
  style.value = std::move(value);
  style.bytes = StyleBytes(style.value);
  MarkUnused(token);
  ++stylesCreated;
  NameNewHandle(token, "style");
  ReclaimStyles();
  return token;
}

// styles.at throws for an unknown token. Only the first user takes the style out of the unused set
// and its bytes out of the unused total.
void Document::Impl::AddStyleUser(uint64_t style) {
  StyleObject& object = styles.at(style);
  if (object.users++ == 0) {
    unusedStyles.erase(style);
    unusedStyleBytes -= object.bytes;
  }
}

// The last user puts the style back in the unused set. Reclaiming does not run here; it waits for
// the next NewStyle or retention change.
void Document::Impl::DropStyleUser(uint64_t style) {
  if (--styles.at(style).users == 0) MarkUnused(style);
}

// The set and the byte total are updated together, and the rest of this file relies on them
// matching.
void Document::Impl::MarkUnused(uint64_t style) {
  unusedStyles.insert(style);
  unusedStyleBytes += styles.at(style).bytes;
}

// Unused styles beyond the retention, in number or in bytes, are reclaimed oldest first, so that
// the memory of many edits of a large appearance stays bounded by the live document. The newest
// unused style always survives: the module may be about to apply it.
void Document::Impl::ReclaimStyles() {
  // Example: with unusedStylesKept 2 and three unused styles, one is reclaimed. The byte limit
  // alone never removes the last remaining unused style.
  while (unusedStyles.size() > unusedStylesKept ||
         (unusedStyleBytes > unusedStyleBytesKept && unusedStyles.size() > 1)) {
    const uint64_t oldest = *unusedStyles.begin();
    unusedStyles.erase(unusedStyles.begin());
    // The bytes are read before the style is erased, because styles.at would throw once it is
    // gone.
    unusedStyleBytes -= styles.at(oldest).bytes;
    styles.erase(oldest);
    // The handle's log name is dropped along with the object.
    ForgetHandleName(oldest);
  }
}

HostError Document::Impl::ArtStyleOf(ArtHandle art, ArtStyleHandle* style) {
  const ArtObject* object = FindArt(art);
  // A bad art handle is reported before a null output pointer is.
  if (!object) return doc_error::kBadHandle;
  if (!style) return doc_error::kBadParameter;
  *style = HandleOf<ArtStyleHandle>(object->style);
  return 0;
}

HostError Document::Impl::ApplyArtStyle(ArtHandle art, ArtStyleHandle style) {
  ArtObject* object = FindArt(art);
  const StyleObject* styleObject = FindStyle(style);
  if (!object || !styleObject) return doc_error::kBadHandle;
  // A live but unusable style is refused with its own code, and the art keeps its style.
  if (!styleObject->usable) return doc_error::kNotUsable;
  SetArtStyle(*object, TokenOf(style));
  return 0;
}

HostError Document::Impl::StyleNameOf(ArtStyleHandle style, StringHandle* name, int32_t* unnamed) {
  const StyleObject* object = FindStyle(style);
  if (!object) return doc_error::kBadHandle;
  // A string can only be made through the current host. Without one, or without a name pointer,
  // the call fails.
  Host* host = Host::Current();
  if (!name || !host) return doc_error::kBadParameter;
  *name = host->MakeString(object->value.name);
  // unnamed is optional, and a null pointer skips it.
  if (unnamed) *unnamed = object->value.unnamed ? 1 : 0;
  return 0;
}

int32_t Document::Impl::StyleIsUsable(ArtStyleHandle style) {
  const StyleObject* object = FindStyle(style);
  // An unknown handle and an unusable style both give 0.
  return object && object->usable ? 1 : 0;
}

// ---- the test side

StyleValue Document::StyleOf(ArtHandle art) const {
  // Returns a copy. ArtOrThrow rejects an art handle that is not live.
  return impl_->styles.at(impl_->ArtOrThrow(art).style).value;
}

ArtStyleHandle Document::StyleHandleOf(ArtHandle art) const {
  return HandleOf<ArtStyleHandle>(impl_->ArtOrThrow(art).style);
}

void Document::SetStyle(ArtHandle art, const StyleValue& style) {
  ArtObject* object = impl_->FindArt(art);
  if (!object) throw std::invalid_argument("not a live art object of this document");
  // Checked before any style is made, so an invalid value never takes a token.
  CheckStyleValue(style);
  // Each call makes a new style, even when the value equals the art's current one.
  impl_->SetArtStyle(*object, impl_->NewStyle(style));
}

ArtStyleHandle Document::MakeStyle(const StyleValue& style) {
  CheckStyleValue(style);
  // The new style has no users until it is applied, so later reclaiming can remove it.
  return HandleOf<ArtStyleHandle>(impl_->NewStyle(style));
}

StyleValue Document::StyleValueOf(ArtStyleHandle style) const {
  auto found = impl_->styles.find(TokenOf(style));
  if (found == impl_->styles.end()) throw std::invalid_argument("not a live style of this document");
  return found->second.value;
}

// A reclaimed style counts as not live.
bool Document::IsLiveStyle(ArtStyleHandle style) const { return impl_->styles.contains(TokenOf(style)); }

void Document::SetStyleUsable(ArtStyleHandle style, bool usable) {
  StyleObject* object = impl_->FindStyle(style);
  if (!object) throw std::invalid_argument("not a live style of this document");
  object->usable = usable;
}

int32_t Document::StylesCreated() const { return impl_->stylesCreated; }
int32_t Document::LiveStyles() const { return static_cast<int32_t>(impl_->styles.size()); }

void Document::SetStyleRetention(std::size_t unusedStylesKept) {
  // Raised to at least 1, and the new limit is applied at once.
  impl_->unusedStylesKept = std::max<std::size_t>(unusedStylesKept, 1);
  impl_->ReclaimStyles();
}

void Document::SetStyleRetentionBytes(std::size_t unusedStyleBytes) {
  // A limit of 0 still leaves one unused style, because of the size check in ReclaimStyles.
  impl_->unusedStyleBytesKept = unusedStyleBytes;
  impl_->ReclaimStyles();
}

std::size_t Document::UnusedStyleBytes() const { return impl_->unusedStyleBytes; }

}  // namespace sim
