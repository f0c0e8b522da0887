// Every code the simulated host answers with when it refuses a call, in one place. A refused call
// leaves every output as the caller set it.
#pragma once

#include <cstdint>

#include "frame/host_interface.h"

namespace sim {

constexpr HostError FourCharCode(const char (&code)[5]) {
  return static_cast<HostError>((static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
                                static_cast<uint32_t>(static_cast<unsigned char>(code[3])));
}

inline constexpr HostError kBadHandle = FourCharCode("HNDL");  // null, stale, foreign or wrong-kind handle
inline constexpr HostError kBadParameter =
    FourCharCode("PARM");  // null pointer, index or position out of range
inline constexpr HostError kSuiteNotFound = FourCharCode("SNFD");  // no such suite name and version
inline constexpr HostError kSuiteNotHeld = FourCharCode("SNHD");   // release without an acquisition
inline constexpr HostError kNoSuchGroup = FourCharCode("NGRP");    // menu group name unknown
inline constexpr HostError kGroupExists = FourCharCode("DGRP");    // menu group name taken
inline constexpr HostError kNoModule = FourCharCode("NMOD");       // no module file loaded
inline constexpr HostError kWrongPaintKind =
    FourCharCode("KIND");                                      // fill operation on a stroke or the reverse
inline constexpr HostError kInUse = FourCharCode("INUS");      // inserting an object already in a list
inline constexpr HostError kNotUsable = FourCharCode("UNUS");  // applying a style the host marked unusable
inline constexpr HostError kNoEntry = FourCharCode("NENT");    // asked for an entry that is not there

}  // namespace sim
