#include "call_log.h"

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
    Complete(std::move(pending_));
  }
  if (!Logging()) return injected;
  HostCall call{suite, slot, function, std::move(args), 0};
  if (injected) {
    call.result = *injected;
    call.args += " [injected]";
    Complete(std::move(call));
  } else {
    pending_ = std::move(call);
    hasPending_ = true;
  }
  return injected;
}

void CallLog::Leave(HostError result, const std::string* outputs) {
  if (!hasPending_) return;
  hasPending_ = false;
  pending_.result = result;
  if (outputs != nullptr && !outputs->empty()) pending_.args += " -> " + *outputs;
  Complete(std::move(pending_));
}

void CallLog::Complete(HostCall call) {
  if (trace_) trace_(call);
  if (!recording_) return;
  if (calls_.size() >= capacity_) {
    // Dropping the older half at once keeps recording amortised O(1) per call.
    calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(calls_.size() / 2));
  }
  calls_.push_back(std::move(call));
}

void CallLog::InjectFault(const std::string& suite, int slot, HostError code, int after, int times) {
  faults_[FaultKey(suite, slot)] = Fault{code, after < 0 ? 0 : after, times < 0 ? -1 : times};
}

}  // namespace sim
