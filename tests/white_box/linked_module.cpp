// Linked into every white-box test executable: the simulated host runs the module's objects linked
// here, the same copy the tests reach inside, and never loads the module file beside it.
#include "frame/message_entry.h"
#include "sim/host.h"

namespace {

extern "C" HostError LinkedPluginMain(const char* caller, const char* selector, void* message) {
  return HandleHostMessage(caller, selector, message);
}

const bool kLinked = (sim::UseLinkedModule(&LinkedPluginMain), true);

}  // namespace
