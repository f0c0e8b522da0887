// The host-call floor: the host calls the module makes for a command's message, recorded from the
// module itself and replayed straight on the host's tables with the least work around them. Timing
// it beside the module shows what the module itself adds to a message.
#pragma once

#include <cstddef>
#include <vector>

#include "bench/bench_commands.h"
#include "bench/bench_session.h"
#include "bench/host_call_replay.h"

namespace bench {

class Floor {
 public:
  // Records in `session` (made with ModuleTables::kRecording) what the module does for the command:
  // the messages that make the session ready (a copy before a paste), the measured message twice (the
  // second one as every later one sees the session), and then, shutting the module down, what it gives
  // back of what those messages made. With keepLogs the host's call log of each message is kept too.
  // Afterwards the session's module is no longer running.
  Floor(BenchSession& session, const BenchCommand& command, bool keepLogs = false);
  ~Floor();  // gives back what the replays still hold
  Floor(const Floor&) = delete;
  Floor& operator=(const Floor&) = delete;

  // Empties the output string and replays every message before the measured one, putting an edited
  // style back after each: the floor then holds what the module held before the measured message.
  void Ready();
  // The measured message; any number of times after Ready.
  void Replay() { replay_.Replay(measured_); }
  // Gives back what the replays hold, once; nothing when nothing was replayed.
  void GiveBack();

  // ---- for the check: the recorded messages one by one, and the module's log of each
  std::size_t Messages() const { return edits_.size(); }
  std::size_t Measured() const { return measured_; }
  void ReplayMessage(std::size_t message) {
    replayed_ = true;
    replay_.Replay(message);
  }
  bool Edits(std::size_t message) const { return edits_[message]; }
  const std::vector<sim::HostCall>& ModuleLog(std::size_t message) const { return moduleLogs_[message]; }

 private:
  BenchSession& session_;
  HostCallReplay replay_;
  std::vector<bool> edits_;  // per message: it changes the art's style, which is put back after it
  std::vector<std::vector<sim::HostCall>> moduleLogs_;
  std::size_t measured_ = 0;
  bool replayed_ = false;
  bool givenBack_ = false;
};

}  // namespace bench
