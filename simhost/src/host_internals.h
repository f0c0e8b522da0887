// How the host's own suites reach its state: never part of the public interface.
#pragma once

#include <string>

#include "host_impl.h"
#include "sim/host.h"

namespace sim {

struct HostInternals {
  static Host::Impl& Of(Host& host) { return *host.impl_; }
  static const Host::Impl& Of(const Host& host) { return *host.impl_; }
  static Document::Impl& Of(Document& document) { return *document.impl_; }
};

// Names a handle in the call log by the next number of its kind ("art#3").
void NameHandle(Host& host, const void* handle, const std::string& kind);
// A named handle that is gone for good.
void ForgetHandle(Host& host, const void* handle);

}  // namespace sim
