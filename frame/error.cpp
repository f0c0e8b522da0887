/*
 * Turns host codes into ai::Error and back again at the message boundary.
 */
#include "frame/error.h"

void ThrowIfError(HostError code) {
  if (code != 0) {
    throw ai::Error(code);
  }
}

HostError ResultOfCurrentException() noexcept {
  try {
    throw;
  } catch (const ai::Error& error) {
    return error.Code();
  } catch (...) {
    return kCannotComplete;
  }
}
