// Failure codes and the exception that carries one through the module.
#pragma once

#include <exception>

#include "frame/host_interface.h"

inline constexpr HostError kUnhandledMessage = 0x214D5347;  // '!MSG'
inline constexpr HostError kOutOfMemory = 0x214D454D;       // '!MEM'
inline constexpr HostError kCachesPurged = 0x70466C73;      // 'pFls'
inline constexpr HostError kCannotComplete = 0x43414E54;    // 'CANT'

namespace ai {

// Carries one host error code from deep inside a command up to the message boundary.
class Error : public std::exception {
 public:
  explicit Error(HostError code) noexcept : code_(code) {}
  Error(const Error& other) noexcept = default;
  ~Error() override = default;

  HostError Code() const noexcept { return code_; }

 private:
  HostError code_;
};

}  // namespace ai

// Throws ai::Error for any non-zero code.
void ThrowIfError(HostError code);

// The message result for the exception being handled: an ai::Error's own code, anything else
// kCannotComplete. Only call inside a catch block.
HostError ResultOfCurrentException() noexcept;

// Runs the body and turns anything it throws into a message result, so no exception reaches the host.
template <typename Body>
HostError ResultOf(Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return ResultOfCurrentException();
  }
}
