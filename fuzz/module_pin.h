// Keeps the module file mapped for the whole fuzzing run.
//
// The module carries coverage counters that the fuzzing engine reads after every input; a real
// unmapping would leave the engine reading freed pages. With one extra reference that is never
// dropped, the host's unload and reload still go through the whole message protocol and the
// dlclose/dlopen calls, but the file stays where the engine saw it.
#pragma once

namespace fuzz {

void PinModule();

}  // namespace fuzz
