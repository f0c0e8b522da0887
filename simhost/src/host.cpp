/*
 * Implements the public Host and its facades for faults, the call log and host state as thin
 * forwards into the Host::Impl that HostInternals reaches. Construction makes the host current,
 * then builds its state: the plug-in's reference, the registered host suites and a first menu
 * group. Destruction sends Shutdown while a module is loaded and holds an instance, then restores
 * the host that was current before. Handles in the log are shown by a name given by their owner,
 * else by the kind and serial a HandleTable packed in, else as a raw address.
 */
#include <cstdio>

#include "host_internals.h"
#include "utf.h"

namespace sim {
namespace {

// The innermost live host. Hosts nest like a stack through previous_, so they must be destroyed in
// reverse order of creation.
Host* gCurrentHost = nullptr;

}  // namespace

Host::Impl::Impl() {
  // The table exists only to mint one handle that carries the "plugin" tag with serial 1; IsPlugin
  // accepts only this exact value.
  pluginRef = plugins.Add(0);
  // Every suite is in the registry before the module is sent any message.
  RegisterHostSuites(suites);
  // The About group exists from the start, so a plug-in that adds a group named "About" gets null
  // back. Its parent entry is null because it is a top-level group.
  menus.AddGroup("About", nullptr);
}

Host::Host() : previous_(gCurrentHost) {
  // Current before the state exists: the document may look for its host while it is built.
  gCurrentHost = this;
  impl_ = std::make_unique<Impl>();
}

Host::~Host() {
  // A host that quits shuts its plug-ins down, so their objects do not outlive the module file.
  if (IsLoaded() && Instance() != nullptr) Shutdown();
  // Impl is torn down while this host is still current, so its members' destructors still find
  // this host through Current.
  impl_.reset();
  gCurrentHost = previous_;
}

Host* Host::Current() { return gCurrentHost; }

// ---- module file

bool Host::Load(const std::string& modulePath) { return impl_->module.Open(modulePath); }
const std::string& Host::LoadError() const { return impl_->module.Error(); }
bool Host::IsLoaded() const { return impl_->module.IsOpen(); }
void Host::FreeModule() { impl_->module.Close(); }
// The slot the plug-in last left in a message header; Deliver copies it back after each message.
void* Host::Instance() const { return impl_->instanceSlot; }
PluginRef Host::PluginReference() const { return impl_->pluginRef; }
void Host::SetFreeOnUnload(bool free) { impl_->freeOnUnload = free; }

// ---- faults

void HostFaults::RefuseSuite(const std::string& name, HostError code) {
  // The flag is sticky: Clear does not reset it, so a test that ever injects a fault skips the
  // leftover check at tear-down.
  HostInternals::Of(host_).faultsInjected = true;
  HostInternals::Of(host_).suites.Refuse(name, code);
}
void HostFaults::FailCall(const std::string& suite, int slot, HostError code, int after, int times) {
  HostInternals::Of(host_).faultsInjected = true;
  HostInternals::Of(host_).log.InjectFault(suite, slot, code, after, times);
}
void HostFaults::Clear() {
  HostInternals::Of(host_).log.ClearFaults();
  HostInternals::Of(host_).suites.ClearRefusals();
}
bool HostFaults::Injected() const { return HostInternals::Of(host_).faultsInjected; }

// ---- call log

const std::vector<HostCall>& HostLog::Calls() const { return HostInternals::Of(host_).log.Calls(); }
// Copies the matching calls in log order; the suite name must match exactly.
std::vector<HostCall> HostLog::CallsTo(const std::string& suite) const {
  std::vector<HostCall> calls;
  for (const auto& call : Calls()) {
    if (call.suite == suite) calls.push_back(call);
  }
  return calls;
}
void HostLog::Clear() { HostInternals::Of(host_).log.Clear(); }
uint64_t HostLog::Count() const { return HostInternals::Of(host_).log.Count(); }
void HostLog::SetRecording(bool on) { HostInternals::Of(host_).log.SetRecording(on); }
void HostLog::SetCapacity(std::size_t calls) { HostInternals::Of(host_).log.SetCapacity(calls); }
void HostLog::SetTrace(std::function<void(const HostCall&)> trace) {
  HostInternals::Of(host_).log.SetTrace(std::move(trace));
}
void HostLog::SetTableWrapper(TableWrapper wrap) {
  HostInternals::Of(host_).suites.SetWrapper(std::move(wrap));
}

// Lookup order is an owner's name, then the encoded kind and serial, then the address. For
// example, the third handle added to a table of kind "str" prints "str#3" unless NameHandle gave
// it another name.
std::string HostLog::HandleName(const void* handle) const {
  if (handle == nullptr) return "null";
  const Host::Impl& impl = HostInternals::Of(host_);
  // Skips hashing when no handle was ever named.
  if (!impl.handleNames.empty()) {
    auto named = impl.handleNames.find(handle);
    if (named != impl.handleNames.end()) return named->second;
  }
  std::string encoded = EncodedHandleName(handle);
  if (!encoded.empty()) return encoded;
  // 32 bytes is ample for the %p text of a 64-bit pointer.
  char text[32];
  std::snprintf(text, sizeof text, "%p", handle);
  return text;
}

// Numbers count per kind and are never reused. Naming two "art" handles gives "art#1" and "art#2";
// a third, even after one is forgotten, is "art#3". Naming the same handle again replaces its name
// with the next number.
void NameHandle(Host& host, const void* handle, const std::string& kind) {
  if (handle == nullptr) return;
  Host::Impl& impl = HostInternals::Of(host);
  impl.handleNames[handle] = kind + "#" + std::to_string(++impl.handleKindCounts[kind]);
}

// Drops only the name; the kind's counter keeps its value.
void ForgetHandle(Host& host, const void* handle) { HostInternals::Of(host).handleNames.erase(handle); }

Document& Host::document() { return impl_->document; }

// ---- host state

int HostState::Held(const std::string& suite) const { return HostInternals::Of(host_).suites.Held(suite); }
int HostState::TotalHeld() const { return HostInternals::Of(host_).suites.TotalHeld(); }
int HostState::Acquisitions() const { return HostInternals::Of(host_).suites.Acquisitions(); }
int HostState::Releases() const { return HostInternals::Of(host_).suites.Releases(); }
const std::string& HostState::PluginName() const { return HostInternals::Of(host_).pluginName; }
const std::vector<RegisteredNotifier>& HostState::Notifiers() const {
  return HostInternals::Of(host_).notifiers;
}
// Holds that were added to the access table and not yet removed.
int HostState::AccessHolds() const { return static_cast<int>(HostInternals::Of(host_).accessHolds.Size()); }
int HostState::ContextDepth() const { return static_cast<int>(HostInternals::Of(host_).openContexts.size()); }
int HostState::MaxContextDepth() const { return HostInternals::Of(host_).maxContextDepth; }
std::vector<MenuGroupInfo> HostState::MenuGroups() const { return HostInternals::Of(host_).menus.Groups(); }
std::vector<MenuEntryInfo> HostState::MenuEntries() const { return HostInternals::Of(host_).menus.Entries(); }
MenuGroupHandle HostState::AddMenuGroup(const std::string& name) {
  return HostInternals::Of(host_).menus.AddGroup(name, nullptr);
}
const std::vector<std::string>& HostState::Alerts() const { return HostInternals::Of(host_).alerts; }

int HostState::LiveStrings() const { return HostInternals::Of(host_).strings.Live(); }
// Host strings are kept as UTF-16, converted here on the way in and back to UTF-8 in TextOf.
StringHandle HostState::MakeString(const std::string& utf8) {
  return HostInternals::Of(host_).strings.Make(Utf8ToUtf16(utf8));
}
void HostState::DisposeHostString(StringHandle s) { HostInternals::Of(host_).strings.Dispose(s); }
// An unknown or disposed handle gives an empty string, which cannot be told apart from an empty
// text.
std::string HostState::TextOf(StringHandle s) const {
  const std::u16string* text = HostInternals::Of(host_).strings.Text(s);
  return text == nullptr ? std::string() : Utf16ToUtf8(*text);
}
// SetLifetime calls CallStarts first, so a text already lent under the old lifetime is overwritten
// when the lifetime changes.
void HostState::SetLentTexts(TextLifetime lifetime) {
  HostInternals::Of(host_).lentTexts.SetLifetime(lifetime);
}
TextLifetime HostState::LentTextLifetime() const { return HostInternals::Of(host_).lentTexts.Lifetime(); }

}  // namespace sim
