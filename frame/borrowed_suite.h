// One host suite for the length of one operation: the held table when the plug-in has it, otherwise
// a hold of the operation's own, given back on every way out (an ai::Error from a host string too).
#pragma once

#include <cstdint>

#include "frame/host_interface.h"

namespace ai {

template <typename Suite>
class BorrowedSuite {
 public:
  // `held` is the module-wide pointer when the suite may already be held; null borrows through `basic`.
  BorrowedSuite(const BasicTable* basic, const char* name, int32_t version, const Suite* held = nullptr)
      : suite_(held) {
    if (suite_ != nullptr || basic == nullptr) {
      return;
    }
    const void* table = nullptr;
    result_ = basic->AcquireHostSuite(name, version, &table);
    if (result_ == 0) {
      // A hold the host granted is given back even when it came without a table.
      basic_ = basic;
      name_ = name;
      version_ = version;
      suite_ = static_cast<const Suite*>(table);
    }
  }
  ~BorrowedSuite() {
    if (basic_ != nullptr) {
      basic_->ReleaseHostSuite(name_, version_);
    }
  }
  BorrowedSuite(const BorrowedSuite&) = delete;
  BorrowedSuite& operator=(const BorrowedSuite&) = delete;

  // The host's answer to the acquisition; 0 when the held table was used or nothing was asked.
  HostError Result() const { return result_; }
  const Suite* Get() const { return suite_; }
  const Suite* operator->() const { return suite_; }
  explicit operator bool() const { return suite_ != nullptr; }

 private:
  const Suite* suite_ = nullptr;
  const BasicTable* basic_ = nullptr;  // set while a hold of our own is out
  const char* name_ = nullptr;
  int32_t version_ = 0;
  HostError result_ = 0;
};

}  // namespace ai
