/*
 * Implements HostString over the host's string suite. Each object owns at most one handle, which
 * is created, copied, changed and disposed through gUnicodeString, and ThrowIfError turns host
 * errors into exceptions. A null handle stands for the empty string, which the host accepts as a
 * source.
 */
#include "support/host_string.h"

#include <cstring>

#include "frame/error.h"
#include "frame/suites.h"

namespace ai {

HostString::HostString(const char* text, int32_t encoding) {
  if (text == nullptr) {
    // A null text leaves the object empty, with no host call.
    return;
  }
  ThrowIfError(gUnicodeString->NewStringFromText(&handle, text, std::strlen(text), encoding));
}

HostString::HostString(const std::string& text, int32_t encoding) {
  ThrowIfError(gUnicodeString->NewStringFromText(&handle, text.data(), text.size(), encoding));
}

HostString::HostString(std::string_view text, int32_t encoding) {
  ThrowIfError(gUnicodeString->NewStringFromText(&handle, text.data(), text.size(), encoding));
}

HostString::HostString(const HostString& other) {
  // Even copying an empty object makes a new host string.
  ThrowIfError(gUnicodeString->NewStringCopy(&handle, &other.handle));
}

HostString& HostString::operator=(const HostString& other) {
  if (this != &other) {
    // A null target gets a new string; otherwise the host changes the existing one in place.
    ThrowIfError(gUnicodeString->AssignString(&handle, &other.handle));
  }
  return *this;
}

HostString::~HostString() { Reset(); }

void HostString::Reset() {
  // Without the suite the string can no longer be given back; never crash on the way out.
  if (handle != nullptr && gUnicodeString != nullptr) {
    gUnicodeString->DisposeString(&handle);
  }
  handle = nullptr;
}

HostString& HostString::Append(const HostString& other) {
  ThrowIfError(gUnicodeString->AppendString(&handle, &other.handle));
  return *this;
}

int32_t HostString::Compare(uint64_t position, uint64_t count, const HostString& other,
                            uint64_t otherPosition, uint64_t otherCount) const {
  // The result does not go through ThrowIfError, because the suite answers an ordering, not an
  // error code.
  return gUnicodeString->CompareStringRanges(&handle, position, count, &other.handle, otherPosition,
                                             otherCount);
}

}  // namespace ai
