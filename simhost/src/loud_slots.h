// Suite slots the host does not serve. Their signatures are unknown, so such a call cannot return
// sensibly: it names the suite and the slot on stderr and aborts.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

#include "frame/host_interface.h"

namespace sim {

[[noreturn]] void FailUnservedSlot(const char* suite, int slot);

template <const char* Suite, std::size_t Slot>
void LoudSlot() {
  FailUnservedSlot(Suite, static_cast<int>(Slot));
}

template <const char* Suite, std::size_t... Slots>
std::array<UnusedSlot, sizeof...(Slots)> LoudSlots(std::index_sequence<Slots...>) {
  return {&LoudSlot<Suite, Slots>...};
}

// A suite table whose every slot fails loudly; the caller then fills in the slots it serves.
template <class Table, const char* Suite>
Table LoudTable() {
  static_assert(sizeof(Table) % sizeof(UnusedSlot) == 0, "a suite table is a row of function pointers");
  constexpr std::size_t kSlots = sizeof(Table) / sizeof(UnusedSlot);
  const auto slots = LoudSlots<Suite>(std::make_index_sequence<kSlots>{});
  Table table;
  std::memcpy(static_cast<void*>(&table), slots.data(), sizeof table);
  return table;
}

}  // namespace sim

// Serves one slot of a suite list (host_interface.h) with the sim:: function of the same name:
//   auto t = LoudTable<UserSuite, kSuite>();  SELVANE_USER_SUITE(SIM_SERVE_SLOT, t)
#define SIM_SERVE_SLOT(table, place, slot, name, result, params, answer, output) table.name = &sim::name;
