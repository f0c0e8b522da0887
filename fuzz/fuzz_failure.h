// How a harness reports a broken invariant: one clear message on stderr, then a crash that the
// fuzzing engine records with the input that caused it.
#pragma once

#include <string>

namespace fuzz {

[[noreturn]] void Fail(const std::string& what);

}  // namespace fuzz
