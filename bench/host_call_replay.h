// The host calls the module makes, recorded as typed values and replayed straight on the host's tables.
//
// Every slot of every suite in host_interface.h gets a generated recording slot that forwards to the
// host's function and, while a message is being recorded, notes the call: which function, every
// argument (texts and records copied, handles by value, what an out-parameter held before and after)
// and the answer. A replay turns the recorded messages into a flat array of prepared calls; each
// replayed call passes the recorded values, except that a handle a recorded call handed out is
// replaced by the one its replay got at the same point, within a message and across messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "sim/host.h"

namespace bench {

class ReplayBuilder;

// One call the module made into the host.
class RecordedCall {
 public:
  virtual ~RecordedCall() = default;
  virtual const host_calls::CallSite& Site() const = 0;
  virtual void Prepare(ReplayBuilder& builder) const = 0;
};

using RecordedMessage = std::vector<std::unique_ptr<RecordedCall>>;

// Records the calls the module makes through the tables it was handed while ServeRecordingTables was
// on. One recording at a time in a process.
class ModuleCallRecorder {
 public:
  // While on, the suites the module acquires from `host` are recording tables; switch it off once the
  // module holds them, so that nobody else's calls pass through them.
  static void ServeRecordingTables(sim::Host& host, bool on);

  ModuleCallRecorder();
  ~ModuleCallRecorder();
  ModuleCallRecorder(const ModuleCallRecorder&) = delete;
  ModuleCallRecorder& operator=(const ModuleCallRecorder&) = delete;

  // The calls made since the last Take (or since the recorder was made).
  RecordedMessage Take();
};

// Recorded messages prepared for replay on the host's tables.
class HostCallReplay {
 public:
  HostCallReplay();
  ~HostCallReplay();
  HostCallReplay(const HostCallReplay&) = delete;
  HostCallReplay& operator=(const HostCallReplay&) = delete;

  // Adds the next message of the session; answers its number.
  std::size_t Add(const RecordedMessage& message);
  // Lets `later` be replayed again and again: the handles it takes from `earlier` (a message of the same
  // calls) are, from its second replay on, those its own previous replay got at the same point — as
  // when a copy disposes of the parser the copy before made. Throws std::logic_error when `later` does
  // not repeat `earlier` at those points.
  void Repeat(std::size_t earlier, std::size_t later);
  // The calls of `message` that take a handle made by the messages added so far: what the module gives
  // back of them when it shuts down. The other calls of that message are left out.
  void AddGiveBack(const RecordedMessage& message);

  // Makes the calls of one message: nothing but the calls and the copies of what they read.
  void Replay(std::size_t message) {
    for (const Prepared& call : messages_[message].calls) call.invoke(call.args);
    for (const Carry& carry : messages_[message].carries) std::memcpy(carry.to, carry.from, sizeof(void*));
  }
  // Makes the give-back calls, once.
  void GiveBack();

 private:
  friend class ReplayBuilder;
  struct Prepared {
    void (*invoke)(void*);
    void* args;
  };
  struct Carry {  // a handle of one replay that the next replay of the same message reads
    void* to;
    const void* from;
  };
  struct Message {
    std::vector<Prepared> calls;
    std::vector<Carry> carries;
  };

  std::pmr::monotonic_buffer_resource arena_;
  std::deque<std::string> texts_;  // never moved, so the prepared calls point into them
  std::vector<Message> messages_;
  Message giveBack_;
  std::unique_ptr<ReplayBuilder> builder_;
};

}  // namespace bench
