/*
 * Floor records the module's messages for one command, then replays those host calls without the
 * module. The constructor records an optional preparing message, two runs of the script and the
 * module's shutdown, and prepares them as a HostCallReplay. After that, Ready replays the messages
 * before the measured one, Replay runs the measured one, and GiveBack releases what the replays
 * hold at most once.
 */
#include "bench/host_call_floor.h"

#include <utility>

namespace bench {

Floor::Floor(BenchSession& session, const BenchCommand& command, bool keepLogs) : session_(session) {
  ModuleCallRecorder recorder;
  sim::HostLog log = session.host().log();
  session.EmptyOutput();
  log.SetRecording(keepLogs);
  log.Clear();

  std::vector<RecordedMessage> messages;
  const auto keep = [&](RecordedMessage message, bool edits) {
    messages.push_back(std::move(message));
    // The log is read before ResetArt, so the put-back's host calls stay out of the module's log.
    if (keepLogs) moduleLogs_.push_back(log.Calls());
    edits_.push_back(edits);
    if (edits) session.ResetArt();
  };
  // Whatever makes the module ready (a copy before a paste) is a message of its own.
  PrepareModule(session, command);
  if (RecordedMessage ready = recorder.Take(); !ready.empty()) keep(std::move(ready), false);
  for (int time = 0; time < 2; ++time) {
    log.Clear();
    session.Script(command.selector, ArtFor(session, command));
    keep(recorder.Take(), command.edits);
  }
  // The second script run is the measured one: index 2 with a preparing message, 1 without.
  measured_ = messages.size() - 1;

  // Drops whatever was recorded after the last message, so the give-back holds only the shutdown's
  // calls.
  recorder.Take();
  session.ShutDownModule();
  const RecordedMessage giveBack = recorder.Take();
  log.SetRecording(false);
  log.Clear();

  for (const RecordedMessage& message : messages) replay_.Add(message);
  replay_.Repeat(measured_ - 1, measured_);
  replay_.AddGiveBack(giveBack);
}

Floor::~Floor() { GiveBack(); }

void Floor::Ready() {
  replayed_ = true;
  session_.EmptyOutput();
  for (std::size_t message = 0; message < measured_; ++message) {
    replay_.Replay(message);
    if (edits_[message]) session_.ResetArt();
  }
}

void Floor::GiveBack() {
  // Giving back before any replay, or a second time, does nothing, so the destructor may always
  // call it.
  if (givenBack_ || !replayed_) return;
  givenBack_ = true;
  replay_.GiveBack();
}

}  // namespace bench
