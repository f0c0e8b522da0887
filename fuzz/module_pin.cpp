/*
 * Opens the module again with RTLD_NODELETE and never closes that handle; a failed dlopen ends the
 * run through Fail.
 */
#include "module_pin.h"

#include <dlfcn.h>

#include "fuzz_failure.h"
#include "sim/host.h"

namespace fuzz {

void PinModule() {
  const std::string path = sim::DefaultModulePath();
  if (dlopen(path.c_str(), RTLD_NOW | RTLD_NODELETE) == nullptr) {
    Fail("cannot load " + path + ": " + dlerror());
  }
}

}  // namespace fuzz
