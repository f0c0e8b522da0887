// Art objects, the selection, the key object and the document's colour model.
#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "document_model.h"
#include "host_internals.h"
#include "sim/host.h"

namespace sim {

namespace {
// Every token carries this tag in its top twelve bits, so no token is zero.
constexpr uint64_t kTokenTag = 0xD0Cull << 52;
// The serial keeps the low 48 bits, so a wrapped counter cannot spill into the kind's bits.
constexpr uint64_t kSerialMask = (1ull << 48) - 1;
std::atomic<uint64_t> gNextSerial{1};
}  // namespace

// The tag sits in bits 52 to 63, the kind starts at bit 48, and the serial lies below; a kind of
// value 1 with serial 5 gives 0xD0C1000000000005. The counter is shared by every document and only
// has to be unique, so relaxed ordering is enough.
uint64_t NewToken(ObjectKind kind) {
  const uint64_t serial = gNextSerial.fetch_add(1, std::memory_order_relaxed) & kSerialMask;
  return kTokenTag | (static_cast<uint64_t>(kind) << 48) | serial;
}

// A handle is named for the call log only while some host is current; otherwise it stays unnamed.
void NameNewHandle(uint64_t token, const char* kind) {
  if (Host* host = Host::Current()) NameHandle(*host, HandleOf<const void*>(token), kind);
}

void ForgetHandleName(uint64_t token) {
  if (Host* host = Host::Current()) ForgetHandle(*host, HandleOf<const void*>(token));
}

Document::Document() : impl_(std::make_unique<Impl>()) {}
Document::~Document() = default;

// ---- the model's side

ArtObject* Document::Impl::FindArt(const void* handle) {
  auto found = arts.find(TokenOf(handle));
  return found == arts.end() ? nullptr : &found->second;
}

// The test side uses this and throws, while the module's side uses FindArt and answers kBadHandle.
const ArtObject& Document::Impl::ArtOrThrow(const void* handle) const {
  auto found = arts.find(TokenOf(handle));
  if (found == arts.end()) throw std::invalid_argument("not a live art object of this document");
  return found->second;
}

// A style of 0 means the art has none yet, as for art AddArt has just made. The early return keeps
// the same style's user count from rising twice.
void Document::Impl::SetArtStyle(ArtObject& art, uint64_t style) {
  if (art.style == style) return;
  AddStyleUser(style);
  if (art.style != 0) DropStyleUser(art.style);
  art.style = style;
}

HostError Document::Impl::ArtTypeOf(ArtHandle art, int16_t* type) {
  const ArtObject* object = FindArt(art);
  if (!object) return kBadHandle;
  if (!type) return kBadParameter;
  *type = object->artDescription.type;
  return 0;
}

// The handle is checked before the out pointer, and only the bits asked for are answered:
// attributes 0b1011 with mask 0b0011 give 0b0011.
HostError Document::Impl::ArtAttributes(ArtHandle art, int32_t mask, int32_t* attributes) {
  const ArtObject* object = FindArt(art);
  if (!object) return kBadHandle;
  if (!attributes) return kBadParameter;
  *attributes = object->artDescription.attributes & mask;
  return 0;
}

HostError Document::Impl::ArtParent(ArtHandle art, ArtHandle* parent) {
  const ArtObject* object = FindArt(art);
  if (!object) return kBadHandle;
  if (!parent) return kBadParameter;
  return AnswerEntry(object->artDescription.parent, parent);
}

HostError Document::Impl::KeyArtOut(ArtHandle* key) {
  if (!key) return kBadParameter;
  return AnswerEntry(keyArt, key);
}

HostError Document::Impl::ArtIsLayerGroup(ArtHandle art, int32_t* isLayerGroup) {
  const ArtObject* object = FindArt(art);
  if (!object) return kBadHandle;
  if (!isLayerGroup) return kBadParameter;
  *isLayerGroup = object->artDescription.layerGroup ? 1 : 0;
  return 0;
}

HostError Document::Impl::SelectedArtList(ArtHandle*** list, int32_t* count) {
  if (!list || !count) return kBadParameter;
  // Fresh storage each time, so a module that keeps using an old list reads freed
  // memory under the sanitizers instead of silently seeing the new one.
  auto array = std::make_unique<ArtHandle[]>(selection.size() + 1);
  // The array has one slot more than the selection, and make_unique value-initialises it to null.
  // The list therefore ends in a null handle even when the selection is empty, and count leaves
  // that slot out.
  std::copy(selection.begin(), selection.end(), array.get());
  auto cell = std::make_unique<ArtHandle*>(array.get());
  // Only now are the previous list's array and cell freed. The new ones were made while the old
  // ones were still alive, so their addresses always differ.
  listedArts = std::move(array);
  listedCell = std::move(cell);
  *list = listedCell.get();
  *count = static_cast<int32_t>(selection.size());
  return 0;
}

HostError Document::Impl::DocumentColourModel(int16_t* model) {
  if (!model) return kBadParameter;
  *model = colourModel;
  return 0;
}

// ---- the test side

ArtHandle Document::AddArt(const ArtDescription& artDescription) {
  // The parent must already be live in this document; art with no parent is top-level.
  if (artDescription.parent && !impl_->FindArt(artDescription.parent))
    throw std::invalid_argument("parent is not a live art");
  const uint64_t style = TokenOf(MakeStyle(artDescription.style));
  const uint64_t token = NewToken(ObjectKind::kArt);
  // The art goes into every index: arts by token, artOrder for creation order, artsByName (several
  // arts may share a name) and artsByParent under its parent.
  ArtObject& art = impl_->arts[token];
  art.artDescription = artDescription;
  impl_->SetArtStyle(art, style);
  impl_->artOrder.push_back(token);
  impl_->artsByName[artDescription.name].push_back(token);
  if (artDescription.parent != nullptr) impl_->artsByParent[TokenOf(artDescription.parent)].push_back(token);
  NameNewHandle(token, "art");
  return HandleOf<ArtHandle>(token);
}

ArtHandle Document::FindArt(const std::string& name) const {
  const auto found = impl_->artsByName.find(name);
  // When several arts share a name, the first one made is answered. RemoveArt erases emptied name
  // lists, so front() always has an element.
  return found == impl_->artsByName.end() ? nullptr : HandleOf<ArtHandle>(found->second.front());
}

ArtHandle Document::FirstArt() const {
  return impl_->artOrder.empty() ? nullptr : HandleOf<ArtHandle>(impl_->artOrder.front());
}

std::string Document::NameOf(ArtHandle art) const { return impl_->ArtOrThrow(art).artDescription.name; }

std::vector<ArtHandle> Document::Arts() const {
  std::vector<ArtHandle> all;
  for (uint64_t token : impl_->artOrder) all.push_back(HandleOf<ArtHandle>(token));
  return all;
}

std::vector<ArtHandle> Document::ChildrenOf(ArtHandle art) const {
  // This check comes first so that a dead handle throws instead of answering no children.
  impl_->ArtOrThrow(art);
  std::vector<ArtHandle> children;
  if (const auto found = impl_->artsByParent.find(TokenOf(art)); found != impl_->artsByParent.end()) {
    for (uint64_t token : found->second) children.push_back(HandleOf<ArtHandle>(token));
  }
  return children;
}

const ArtDescription& Document::DescriptionOf(ArtHandle art) const {
  return impl_->ArtOrThrow(art).artDescription;
}

void Document::SetAttributes(ArtHandle art, int32_t attributes) {
  ArtObject* object = impl_->FindArt(art);
  if (!object) throw std::invalid_argument("not a live art object of this document");
  object->artDescription.attributes = attributes;
}

void Document::RemoveArt(ArtHandle art) {
  impl_->ArtOrThrow(art);
  std::vector<uint64_t> doomed{TokenOf(art)};
  // Art inside the removed art goes with it; creation order puts children after parents.
  for (uint64_t token : impl_->artOrder) {
    // One pass is enough: removing A, with child B and grandchild C, visits B after A is doomed
    // and C after B.
    const uint64_t parent = TokenOf(impl_->arts.at(token).artDescription.parent);
    if (std::find(doomed.begin(), doomed.end(), parent) != doomed.end()) doomed.push_back(token);
  }
  auto isDoomed = [&](const void* handle) {
    return std::find(doomed.begin(), doomed.end(), TokenOf(handle)) != doomed.end();
  };
  for (uint64_t token : doomed) {
    // The name and the parent are read through arts.at before the object is erased at the end of
    // this step.
    const auto named = impl_->artsByName.find(impl_->arts.at(token).artDescription.name);
    std::erase(named->second, token);
    if (named->second.empty()) impl_->artsByName.erase(named);
    if (const ArtHandle parent = impl_->arts.at(token).artDescription.parent; parent != nullptr) {
      if (const auto siblings = impl_->artsByParent.find(TokenOf(parent));
          siblings != impl_->artsByParent.end())
        std::erase(siblings->second, token);
    }
    // Each doomed art's own child list is dropped here; those children are in doomed as well.
    impl_->artsByParent.erase(token);
    impl_->DropStyleUser(impl_->arts.at(token).style);
    impl_->arts.erase(token);
    ForgetHandleName(token);
  }
  // Order, selection and key art are filtered after the loop, and the handles held there are
  // compared by token.
  std::erase_if(impl_->artOrder, [&](uint64_t token) { return isDoomed(HandleOf<const void*>(token)); });
  std::erase_if(impl_->selection, isDoomed);
  if (isDoomed(impl_->keyArt)) impl_->keyArt = nullptr;
  // Styles are reclaimed once, after every doomed art has dropped its user.
  impl_->ReclaimStyles();
}

// Selection and key art are stored as given, unchecked; RemoveArt later takes removed art out of
// both.
void Document::SetSelection(std::vector<ArtHandle> selection) { impl_->selection = std::move(selection); }
const std::vector<ArtHandle>& Document::Selection() const { return impl_->selection; }
void Document::SetKeyArt(ArtHandle art) { impl_->keyArt = art; }
ArtHandle Document::KeyArt() const { return impl_->keyArt; }
void Document::SetColourModel(int16_t model) { impl_->colourModel = model; }
int16_t Document::ColourModel() const { return impl_->colourModel; }
void Document::SetMissingEntryAnswer(MissingEntryAnswer answer) { impl_->missingEntry = answer; }
MissingEntryAnswer Document::GetMissingEntryAnswer() const { return impl_->missingEntry; }

}  // namespace sim
