// Slots of a suite table that the host does not serve: each one says which suite
// and slot the module called, then stops the process, so a call the module should
// never make cannot pass unnoticed.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "frame/host_interface.h"

namespace sim {

template <const char* Suite, std::size_t Slot>
void UnservedSlot() {
  std::fprintf(stderr, "simulated host: \"%s\" slot %zu is not served\n", Suite, Slot);
  std::abort();
}

template <const char* Suite, std::size_t First, std::size_t Count, std::size_t... I>
void FillUnservedSlots(UnusedSlot (&slots)[Count], std::index_sequence<I...>) {
  ((slots[I] = &UnservedSlot<Suite, First + I>), ...);
}

// Fills an UnusedSlot array that starts at slot First.
template <const char* Suite, std::size_t First, std::size_t Count>
void FillUnservedSlots(UnusedSlot (&slots)[Count]) {
  FillUnservedSlots<Suite, First>(slots, std::make_index_sequence<Count>{});
}

}  // namespace sim
