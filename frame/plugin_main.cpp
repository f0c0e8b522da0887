// The module's one export. It stays a thin forwarder so the symbol table holds nothing else.
#include "frame/host_interface.h"
#include "frame/message_entry.h"

#if defined(_WIN32)
#define SELVANE_EXPORT __declspec(dllexport)
#else
#define SELVANE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" SELVANE_EXPORT HostError PluginMain(const char* caller, const char* selector, void* message) {
  return HandleHostMessage(caller, selector, message);
}
