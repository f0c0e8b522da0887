#include "call_log.h"

#include <algorithm>
#include <utility>

namespace sim {

std::string FormatCall(const HostCall& call) {
  return call.suite + "[" + std::to_string(call.slot) + "] " + call.function + "(" + call.args +
         ") = " + std::to_string(call.result);
}

std::optional<HostError> CallLog::InjectedFor(const char* suite, int slot) {
  if (faults_.empty()) return std::nullopt;
  auto it = faults_.find(FaultKey(suite, slot));
  if (it == faults_.end()) return std::nullopt;
  Fault& fault = it->second;
  if (fault.skip > 0) {
    --fault.skip;
    return std::nullopt;
  }
  if (fault.remaining == 0) return std::nullopt;
  if (fault.remaining > 0) --fault.remaining;
  return fault.code;
}

std::optional<HostError> CallLog::Enter(const char* suite, int slot, const char* function, std::string args) {
  ++count_;
  const std::optional<HostError> injected = InjectedFor(suite, slot);
  if (hasPending_) {
    // The previous call never reported its result; keep it visible rather than lose it.
    hasPending_ = false;
    pending_.args += " [no result]";
    Complete();
  }
  if (!Logging()) return injected;
  // Assigned into the reused record, so the names' buffers are not allocated again for every call.
  pending_.suite.assign(suite);
  pending_.slot = slot;
  pending_.function.assign(function);
  pending_.args = std::move(args);
  pending_.result = 0;
  if (injected) {
    pending_.result = *injected;
    pending_.args += " [injected]";
    Complete();
  } else {
    hasPending_ = true;
  }
  return injected;
}

void CallLog::Leave(HostError result, const std::string* outputs) {
  if (!hasPending_) return;
  hasPending_ = false;
  pending_.result = result;
  if (outputs != nullptr && !outputs->empty()) pending_.args.append(" -> ").append(*outputs);
  Complete();
}

void CallLog::Complete() {
  if (trace_) trace_(pending_);
  if (!recording_) return;
  if (calls_.size() < capacity_) {
    calls_.push_back(pending_);
    return;
  }
  // Full: the oldest record is overwritten in place, and its buffers go back to pending_ for reuse.
  std::swap(calls_[oldest_], pending_);
  oldest_ = (oldest_ + 1) % calls_.size();
}

const std::vector<HostCall>& CallLog::Calls() const {
  if (oldest_ != 0) {
    std::rotate(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(oldest_), calls_.end());
    oldest_ = 0;
  }
  return calls_;
}

void CallLog::Clear() {
  calls_.clear();
  oldest_ = 0;
}

void CallLog::SetCapacity(std::size_t calls) {
  capacity_ = calls == 0 ? 1 : calls;
  Calls();  // oldest first: a larger ring grows at its end, a smaller one drops the oldest
  if (calls_.size() > capacity_) {
    calls_.erase(calls_.begin(), calls_.end() - static_cast<std::ptrdiff_t>(capacity_));
  }
}

void CallLog::InjectFault(const std::string& suite, int slot, HostError code, int after, int times) {
  faults_[FaultKey(suite, slot)] = Fault{code, after < 0 ? 0 : after, times < 0 ? -1 : times};
}

}  // namespace sim
