// The host's Unicode strings, stored as UTF-16. The null handle is the empty string.
#pragma once

#include <string>

#include "frame/host_interface.h"
#include "handle_table.h"

namespace sim {

class StringStore {
 public:
  StringHandle Make(std::u16string text) { return table_.Add(std::move(text)); }
  bool Dispose(StringHandle s) { return table_.Remove(s); }
  // The text of a string; the empty text for the null handle; null for a stale or foreign handle.
  const std::u16string* Text(StringHandle s) const {
    static const std::u16string kEmpty;
    return s == nullptr ? &kEmpty : table_.Find(s);
  }
  // Null for the null handle as well: only existing strings can be changed in place.
  std::u16string* Mutable(StringHandle s) { return table_.Find(s); }
  int Live() const { return static_cast<int>(table_.Size()); }

 private:
  HandleTable<StringHandle, std::u16string> table_{"str"};
};

}  // namespace sim
