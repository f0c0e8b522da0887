// The messages the host sends. Every record lives on the host's stack for the one call; the
// instanceSlot the module leaves in the header is what the host keeps for the next message.
#include <cstring>
#include <vector>

#include "host_impl.h"
#include "served_suites.h"

namespace sim {
namespace {

// Every message gets a fresh header carrying the plug-in reference, the slot as the host last saw
// it and the basic suite table.
MessageHeader HeaderFor(const Host::Impl& state) {
  MessageHeader header{};
  std::memcpy(header.hostReserved, "simhost", sizeof header.hostReserved);
  header.pluginRef = state.pluginRef;
  header.instanceSlot = state.instanceSlot;
  header.basicTable = HostBasicTable();
  return header;
}

HostError Deliver(Host::Impl& state, const char* caller, const char* selector, MessageHeader& header,
                  void* record) {
  // With no module open nothing is sent, and the slot keeps its value.
  if (!state.module.IsOpen()) return kNoModule;
  const HostError result = state.module.Entry()(caller, selector, record);
  // Copied back even when the call fails. The header must be the one inside record, or the
  // module's write to the slot would be missed.
  state.instanceSlot = header.instanceSlot;
  return result;
}

}  // namespace

HostError Host::Send(const char* caller, const char* selector) {
  MessageHeader header = HeaderFor(*impl_);
  return Deliver(*impl_, caller, selector, header, &header);
}

HostError Host::Startup() { return Send("SP Interface", "Startup"); }
HostError Host::Shutdown() { return Send("SP Interface", "Shutdown"); }

HostError Host::Unload() {
  const HostError result = Send("SP Access", "Unload");
  // The result is the module's answer to Unload, sent before the module is freed.
  if (impl_->freeOnUnload) FreeModule();
  return result;
}

HostError Host::Reload() {
  if (!IsLoaded()) {
    // Reopens from the last path only when no module is open. An empty path or a failed open gives
    // kNoModule, and nothing is sent.
    if (impl_->module.Path().empty() || !Load(impl_->module.Path())) return kNoModule;
  }
  return Send("SP Access", "Reload");
}

HostError Host::Notify(NotifierHandle handle, const char* type, const char* selector) {
  NotifierMessage message{};
  message.header = HeaderFor(*impl_);
  message.notifierHandle = handle;
  message.notifierType = type;
  return Deliver(*impl_, "AI Notifier", selector, message.header, &message);
}

HostError Host::NotifyType(const std::string& type) {
  // A handler may register further notifiers; only those registered before go out.
  std::vector<NotifierHandle> targets;
  for (const auto& notifier : impl_->notifiers) {
    if (notifier.type == type) targets.push_back(notifier.handle);
  }
  // Every target is notified even after a failure. The result is the first nonzero code: results
  // 0, 5 and 7 return 5.
  HostError first = 0;
  for (NotifierHandle handle : targets) {
    const HostError result = Notify(handle, type.c_str());
    if (first == 0) first = result;
  }
  return first;
}

HostError Host::ApplicationStarted() { return NotifyType("AI Application Started Notifier"); }
HostError Host::ApplicationShutdown() { return NotifyType("AI Application Shutdown Notifier"); }

HostError Host::ChooseMenu(MenuEntryHandle entry) {
  MenuMessage message{};
  message.header = HeaderFor(*impl_);
  message.menuEntry = entry;
  return Deliver(*impl_, "AI Menu", "AI Go", message.header, &message);
}

ScriptResult Host::Script(const char* selector, ArtHandle art, const std::string& input,
                          const std::optional<std::string>& initialOutput) {
  ScriptMessage message{};
  message.header = HeaderFor(*impl_);
  message.art = art;
  // The input is always a new host string; the output is one only when an initial text is given,
  // and null otherwise.
  message.input = state().MakeString(input);
  message.output = initialOutput ? state().MakeString(*initialOutput) : nullptr;
  ScriptResult result;
  result.code = Deliver(*impl_, "AI Script Message Caller", selector, message.header, &message);
  // Read from whatever handle the plug-in left in the output field, before any string is disposed
  // of.
  result.output = state().TextOf(message.output);
  // Whatever the output holds now is the host's to dispose of, whoever made it.
  state().DisposeHostString(message.input);
  if (message.output != nullptr) state().DisposeHostString(message.output);
  return result;
}

}  // namespace sim
