// The texts the host hands out by pointer (an effect's name, a menu group's name), under either of the
// lifetimes hosts give them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "sim/host_state.h"

namespace sim {

class LentTexts {
 public:
  void SetLifetime(TextLifetime lifetime);
  TextLifetime Lifetime() const { return lifetime_; }

  // The pointer to hand out for `text`, a text of the host's own that lives as long as its object.
  // Until the next call, that text itself; otherwise a copy in the one buffer the next call overwrites.
  const char* Lend(const char* text);

  // Every call starts here: under kUntilTheNextCall the text lent last is overwritten in place.
  void CallStarts();

 private:
  TextLifetime lifetime_ = TextLifetime::kWhileItsObjectLives;
  // The buffer in use is the last; one outgrown stays allocated (overwritten) so that a late read
  // still finds the host's memory, as it would in a host that reuses one buffer.
  std::vector<std::unique_ptr<char[]>> buffers_;
  std::size_t capacity_ = 0;
  std::size_t lentLength_ = 0;
  bool lent_ = false;
};

}  // namespace sim
