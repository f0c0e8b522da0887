#include "lent_texts.h"

#include <algorithm>
#include <cstring>

namespace sim {

namespace {

// What a text read too late shows: a run of these where its bytes were.
constexpr char kOverwritten = '#';
constexpr std::size_t kFirstCapacity = 256;

}  // namespace

void LentTexts::SetLifetime(TextLifetime lifetime) {
  CallStarts();
  lifetime_ = lifetime;
}

const char* LentTexts::Lend(const char* text) {
  if (text == nullptr || lifetime_ == TextLifetime::kWhileItsObjectLives) {
    return text;
  }
  const std::size_t length = std::strlen(text);
  if (length + 1 > capacity_) {
    capacity_ = std::max({kFirstCapacity, length + 1, capacity_ * 2});
    buffers_.push_back(std::make_unique<char[]>(capacity_));
  }
  char* buffer = buffers_.back().get();
  std::memcpy(buffer, text, length + 1);
  lentLength_ = length;
  lent_ = true;
  return buffer;
}

void LentTexts::CallStarts() {
  if (!lent_) {
    return;
  }
  // An outgrown buffer was overwritten before the call that outgrew it lent anything.
  std::memset(buffers_.back().get(), kOverwritten, lentLength_);
  lent_ = false;
}

}  // namespace sim
