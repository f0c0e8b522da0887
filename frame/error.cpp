#include "frame/error.h"

void ThrowIfError(HostError code) {
  if (code != 0) {
    throw ai::Error(code);
  }
}
