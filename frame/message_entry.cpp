/*
 * Routes each host message to the plug-in object whose address lives in the message header's
 * instance slot. A Startup from SP Interface creates the object and runs its start-up, and a
 * Shutdown runs its shut-down and destroys it. Any message that still finds a live object
 * afterwards, the Startup included, is then forwarded, and the forwarded result replaces the
 * start-up's. A nonzero result is reported through the object if one survives, otherwise straight
 * to the host.
 */
#include "frame/message_entry.h"

#include <new>

#include "frame/error.h"
#include "frame/plugin.h"
#include "frame/reporting.h"
#include "frame/same_text.h"
#include "frame/suites.h"

namespace {

// The object may have been copied back into place by a reload since the pointer was stored.
Plugin* InstanceIn(const MessageHeader& header) {
  // A null slot means no object has been started, or the last one was destroyed.
  return header.instanceSlot != nullptr ? std::launder(static_cast<Plugin*>(header.instanceSlot)) : nullptr;
}

void Destroy(MessageHeader& header, Plugin*& instance) {
  delete instance;
  instance = nullptr;
  // Clearing the slot keeps the next message from reaching a deleted object.
  header.instanceSlot = nullptr;
}

HostError Start(MessageHeader& header, void* message, Plugin*& instance) {
  instance = CreatePluginObject(header.pluginRef);
  if (instance == nullptr) {
    return kOutOfMemory;
  }
  header.instanceSlot = instance;
  const HostError result = ResultOf([&] { return instance->OnStartup(message); });
  if (result != 0) {
    // A failed start-up may already hold access and suites, so both are given back before
    // deletion; the destructor alone releases only the suites.
    instance->ReleaseHostResources();
    Destroy(header, instance);
  }
  return result;
}

HostError Stop(MessageHeader& header, void* message, Plugin*& instance) {
  const HostError result = ResultOf([&] { return instance->OnShutdown(message); });
  Destroy(header, instance);
  return result;
}

HostError Forward(const char* caller, const char* selector, void* message, Plugin*& instance) {
  const HostError result = ResultOf([&]() -> HostError {
    if (SameText(caller, "SP Access") && SameText(selector, "Reload")) {
      RebindAfterReload(instance);
      // The rebind rebuilt the object in place, so the old pointer is laundered before the reload
      // operation is called through it.
      instance = std::launder(instance);
      return instance->OnReload(message);
    }
    return instance->HoldsSuites() ? instance->Dispatch(caller, selector, message) : 0;
  });
  // To the host, a message that no operation claims is not a failure.
  return result == kUnhandledMessage ? 0 : result;
}

void Report(HostError result, const char* caller, const char* selector, void* message, Plugin* instance,
            PluginRef pluginRef) noexcept {
  if (instance == nullptr) {
    ReportHostError(pluginRef, result);
    return;
  }
  try {
    instance->OnMessageFailure(result, caller, selector, message);
  } catch (...) {
    // A reporter that fails has nothing left to tell the host.
  }
}

}  // namespace

HostError HandleHostMessage(const char* caller, const char* selector, void* message) noexcept {
  auto& header = *static_cast<MessageHeader*>(message);
  gBasic = header.basicTable;
  Plugin* instance = InstanceIn(header);
  HostError result = 0;
  if (SameText(caller, "SP Interface")) {
    if (SameText(selector, "Startup")) {
      result = Start(header, message, instance);
    } else if (SameText(selector, "Shutdown") && instance != nullptr) {
      result = Stop(header, message, instance);
    }
  }
  if (instance != nullptr) {
    result = Forward(caller, selector, message, instance);
  }
  if (result != 0) {
    Report(result, caller, selector, message, instance, header.pluginRef);
  }
  return result;
}
