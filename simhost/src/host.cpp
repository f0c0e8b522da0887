#include <cstdio>

#include "host_impl.h"
#include "utf.h"

namespace sim {
namespace {

Host* gCurrentHost = nullptr;

}  // namespace

Host::Impl::Impl() {
  pluginRef = plugins.Add(0);
  RegisterHostSuites(suites);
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
  impl_.reset();
  gCurrentHost = previous_;
}

Host* Host::Current() { return gCurrentHost; }

// ---- module file

bool Host::Load(const std::string& modulePath) { return impl_->module.Open(modulePath); }
const std::string& Host::LoadError() const { return impl_->module.Error(); }
bool Host::IsLoaded() const { return impl_->module.IsOpen(); }
void Host::FreeModule() { impl_->module.Close(); }
void* Host::Instance() const { return impl_->instanceSlot; }
PluginRef Host::PluginReference() const { return impl_->pluginRef; }
void Host::SetFreeOnUnload(bool free) { impl_->freeOnUnload = free; }

// ---- suites and fault injection

void Host::RegisterSuite(const std::string& name, int32_t version, const void* table) {
  impl_->suites.Register(name, version, table);
}
void Host::RefuseSuite(const std::string& name, HostError code) {
  impl_->faultsInjected = true;
  impl_->suites.Refuse(name, code);
}
void Host::FailCall(const std::string& suite, int slot, HostError code, int after, int times) {
  impl_->faultsInjected = true;
  impl_->log.InjectFault(suite, slot, code, after, times);
}
void Host::ClearFaults() {
  impl_->log.ClearFaults();
  impl_->suites.ClearRefusals();
}
bool Host::FaultsInjected() const { return impl_->faultsInjected; }
int Host::Held(const std::string& suite) const { return impl_->suites.Held(suite); }
int Host::TotalHeld() const { return impl_->suites.TotalHeld(); }
int Host::Acquisitions() const { return impl_->suites.Acquisitions(); }
int Host::Releases() const { return impl_->suites.Releases(); }

// ---- call log

const std::vector<HostCall>& Host::Calls() const { return impl_->log.Calls(); }
std::vector<HostCall> Host::CallsTo(const std::string& suite) const {
  std::vector<HostCall> calls;
  for (const auto& call : impl_->log.Calls()) {
    if (call.suite == suite) calls.push_back(call);
  }
  return calls;
}
void Host::ClearCalls() { impl_->log.Clear(); }
uint64_t Host::CallCount() const { return impl_->log.Count(); }
void Host::SetRecording(bool on) { impl_->log.SetRecording(on); }
void Host::SetCallLogCapacity(std::size_t calls) { impl_->log.SetCapacity(calls); }
void Host::SetTrace(std::function<void(const HostCall&)> trace) { impl_->log.SetTrace(std::move(trace)); }

std::optional<HostError> Host::Enter(const char* suite, int slot, const char* function, std::string args) {
  return impl_->log.Enter(suite, slot, function, std::move(args));
}
void Host::Leave(HostError result) { impl_->log.Leave(result, nullptr); }
void Host::Leave(HostError result, const std::string& outputs) { impl_->log.Leave(result, &outputs); }
bool Host::Logging() const { return impl_->log.Logging(); }

std::string Host::HandleName(const void* handle) const {
  if (handle == nullptr) return "null";
  if (!impl_->handleNames.empty()) {
    auto named = impl_->handleNames.find(handle);
    if (named != impl_->handleNames.end()) return named->second;
  }
  std::string encoded = EncodedHandleName(handle);
  if (!encoded.empty()) return encoded;
  char text[32];
  std::snprintf(text, sizeof text, "%p", handle);
  return text;
}

void Host::NameHandle(const void* handle, const std::string& kind) {
  if (handle == nullptr) return;
  impl_->handleNames[handle] = kind + "#" + std::to_string(++impl_->handleKindCounts[kind]);
}

void Host::ForgetHandle(const void* handle) { impl_->handleNames.erase(handle); }

// ---- host state

Document& Host::document() { return impl_->document; }
const std::string& Host::PluginName() const { return impl_->pluginName; }
const std::vector<RegisteredNotifier>& Host::Notifiers() const { return impl_->notifiers; }
int Host::AccessHolds() const { return static_cast<int>(impl_->accessHolds.Size()); }
int Host::ContextDepth() const { return static_cast<int>(impl_->openContexts.size()); }
int Host::MaxContextDepth() const { return impl_->maxContextDepth; }
std::vector<MenuGroupInfo> Host::MenuGroups() const { return impl_->menus.Groups(); }
std::vector<MenuEntryInfo> Host::MenuEntries() const { return impl_->menus.Entries(); }
MenuGroupHandle Host::AddMenuGroup(const std::string& name) { return impl_->menus.AddGroup(name, nullptr); }
const std::vector<std::string>& Host::Alerts() const { return impl_->alerts; }

int Host::LiveStrings() const { return impl_->strings.Live(); }
StringHandle Host::MakeString(const std::string& utf8) { return impl_->strings.Make(Utf8ToUtf16(utf8)); }
void Host::DisposeHostString(StringHandle s) { impl_->strings.Dispose(s); }
std::string Host::TextOf(StringHandle s) const {
  const std::u16string* text = impl_->strings.Text(s);
  return text == nullptr ? std::string() : Utf16ToUtf8(*text);
}

}  // namespace sim
