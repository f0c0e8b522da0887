// A text that lives in the host: one string handle, value semantics.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/host_interface.h"

inline constexpr int32_t SystemTextEncoding = 0;

namespace ai {

// Every operation but default construction needs the host's string suite (gUnicodeString) to be
// held; a failed host call throws ai::Error with the host's code.
class HostString {
 public:
  HostString() = default;
  explicit HostString(const char* text, int32_t encoding = SystemTextEncoding);
  explicit HostString(const std::string& text, int32_t encoding = SystemTextEncoding);
  // Any run of bytes, NUL or not: the host is told its length.
  explicit HostString(std::string_view text, int32_t encoding = SystemTextEncoding);
  HostString(const HostString& other);
  HostString& operator=(const HostString& other);
  ~HostString();

  // Gives the string back to the host now; the object is empty afterwards.
  void Reset();

  HostString& Append(const HostString& other);
  int32_t Compare(uint64_t position, uint64_t count, const HostString& other, uint64_t otherPosition,
                  uint64_t otherCount) const;

  // The handle's address is the object's address; host calls that fill a string take it.
  StringHandle* HandleAddress() { return &handle; }
  const StringHandle* HandleAddress() const { return &handle; }

 private:
  StringHandle handle = nullptr;
};

static_assert(sizeof(HostString) == sizeof(StringHandle));

}  // namespace ai
