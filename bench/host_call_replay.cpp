#include "bench/host_call_replay.h"

#include <cstring>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace bench {
namespace {

// ---- What each kind of parameter records and how its replay passes it
//
// The kind follows from the parameter's type alone:
//   a handle (a pointer to a struct nobody defines) or an untyped pointer goes by value; its replay
//     passes the handle the replay got where the recording got this one;
//   a pointer to a handle is a place the host may read and write: the replay passes a place of its
//     own, filled with the mapped handle, and what the host leaves there stands for the recorded one;
//   a text is copied; a text followed by a 64-bit length is copied to that length;
//   a pointer to anything else is a record: copied in, and for a writable one, copied again into the
//     place the replay passes before every call (byte for byte: a record holding a pointer, as a menu
//     item does in start-up messages only, keeps pointing where the module's did);
//   anything else is a number, passed as recorded.

template <class T>
concept Opaque = std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>> && !requires {
  sizeof(std::remove_pointer_t<T>);
};
template <class T>
concept ByHandle = Opaque<T> || std::is_same_v<T, const void*>;

template <class H>
inline constexpr H kNullHandle = nullptr;

}  // namespace

// Turns recorded calls into prepared ones, mapping every recorded handle to the place that holds the
// replay's handle for it.
class ReplayBuilder {
 public:
  explicit ReplayBuilder(std::pmr::memory_resource& arena, std::deque<std::string>& texts)
      : arena_(arena), texts_(texts) {}

  template <class T>
  T* New() {
    static_assert(std::is_trivially_destructible_v<T>, "the arena never destroys what it holds");
    return new (arena_.allocate(sizeof(T), alignof(T))) T();
  }

  const char* Keep(const std::string& text) { return texts_.emplace_back(text).c_str(); }

  // Where the replay finds its handle for a recorded one. A handle no recorded call handed out is the
  // session's own (the art, the input text, the selection) and passes unchanged.
  template <class H>
  const H* Source(H recorded) {
    if (recorded == nullptr) return &kNullHandle<H>;
    const void* key = recorded;
    const auto found = cells_.find(key);
    if (found != cells_.end() && found->second.type == &typeid(H)) {
      const Cell& cell = found->second;
      if (cell.message != kSessionHandle && cell.message != message_) {
        ++borrowedInCall_;
        borrowed_[message_].push_back(cell);
      }
      return static_cast<const H*>(cell.place);
    }
    H* place = New<H>();
    *place = recorded;
    // A value some call handed out as another kind keeps its place for that kind.
    if (found == cells_.end()) cells_[key] = Cell{place, &typeid(H), kSessionHandle, 0, 0};
    return place;
  }

  // A recorded call handed out `recorded`; the replay's handle for it is the one left in `place`.
  template <class H>
  void Made(H recorded, H* place, std::size_t argument) {
    const Cell cell{place, &typeid(H), message_, call_, argument};
    cells_[static_cast<const void*>(recorded)] = cell;
    made_[message_].push_back(cell);
  }

  // Calls prepared from now on are the message's, appended to `calls`.
  void StartMessage(std::size_t message, std::vector<HostCallReplay::Prepared>& calls) {
    calls_ = &calls;
    message_ = message;
    call_ = 0;
    borrowed_.resize(message + 1);
    made_.resize(message + 1);
    sites_.resize(message + 1);
  }
  void StartCall() { borrowedInCall_ = 0; }
  void Append(void (*invoke)(void*), void* arguments) { calls_->push_back({invoke, arguments}); }
  // Answers whether the call borrows a handle of an earlier message.
  bool EndCall(const host_calls::CallSite& site) {
    sites_[message_].push_back(&site);
    ++call_;
    return borrowedInCall_ != 0;
  }

  // The places `later` reads from `earlier`, each with the place of `later` made at the same point.
  std::vector<HostCallReplay::Carry> Carries(std::size_t earlier, std::size_t later) const {
    std::vector<HostCallReplay::Carry> carries;
    for (const Cell& read : borrowed_[later]) {
      if (read.message != earlier) continue;
      const Cell* own = nullptr;
      for (const Cell& made : made_[later]) {
        if (made.call == read.call && made.argument == read.argument && made.type == read.type) own = &made;
      }
      if (own == nullptr || read.call >= sites_[later].size() ||
          sites_[later][read.call] != sites_[earlier][read.call]) {
        throw std::logic_error("message " + std::to_string(later) + " does not repeat message " +
                               std::to_string(earlier) + " at its call " + std::to_string(read.call));
      }
      bool known = false;
      for (const HostCallReplay::Carry& carry : carries) known = known || carry.to == read.place;
      if (!known) carries.push_back({read.place, own->place});
    }
    return carries;
  }

 private:
  static constexpr std::size_t kSessionHandle = static_cast<std::size_t>(-1);
  struct Cell {
    void* place;
    const std::type_info* type;
    std::size_t message;  // kSessionHandle for the session's own handles
    std::size_t call;
    std::size_t argument;
  };

  std::pmr::memory_resource& arena_;
  std::deque<std::string>& texts_;
  std::unordered_map<const void*, Cell> cells_;  // the latest place of each recorded handle
  std::vector<std::vector<Cell>> borrowed_;      // per message: places of earlier messages it reads
  std::vector<std::vector<Cell>> made_;          // per message: the places its calls fill
  std::vector<std::vector<const host_calls::CallSite*>> sites_;
  std::vector<HostCallReplay::Prepared>* calls_ = nullptr;
  std::size_t message_ = 0;
  std::size_t call_ = 0;
  int borrowedInCall_ = 0;
};

namespace {

// What a kind does unless it says otherwise: nothing to note after the call, no handle to register.
struct KindDefaults {
  template <class Noted, class Argument>
  static void After(Noted&, const Argument&) {}
  template <class Prepared, class Noted>
  static void Register(Prepared&, const Noted&, ReplayBuilder&, std::size_t) {}
};

template <class P>
struct Number : KindDefaults {
  struct Recorded {
    P value;
  };
  struct Replayed {
    P value;
    void Refresh() {}
    P Get() const { return value; }
  };
  static Recorded Before(P argument) { return {argument}; }
  static void Resolve(Replayed& replayed, const Recorded& recorded, ReplayBuilder&) {
    replayed.value = recorded.value;
  }
};

template <class H>
struct Handle : KindDefaults {
  struct Recorded {
    H value;
  };
  struct Replayed {
    const H* source;
    void Refresh() {}
    H Get() const { return *source; }
  };
  static Recorded Before(H argument) { return {argument}; }
  static void Resolve(Replayed& replayed, const Recorded& recorded, ReplayBuilder& builder) {
    replayed.source = builder.Source<H>(recorded.value);
  }
};

template <class H>
struct HandlePlace {
  struct Recorded {
    bool present;
    H before;
    H after;
  };
  struct Replayed {
    H place;
    const H* source;
    bool present;
    void Refresh() {
      if (present) place = *source;
    }
    H* Get() { return present ? &place : nullptr; }
  };
  static Recorded Before(H* argument) {
    return {argument != nullptr, argument != nullptr ? *argument : nullptr, nullptr};
  }
  static void After(Recorded& recorded, H* argument) {
    if (argument != nullptr) recorded.after = *argument;
  }
  static void Resolve(Replayed& replayed, const Recorded& recorded, ReplayBuilder& builder) {
    replayed.present = recorded.present;
    replayed.source = builder.Source<H>(recorded.before);
  }
  static void Register(Replayed& replayed, const Recorded& recorded, ReplayBuilder& builder,
                       std::size_t argument) {
    if (recorded.present && recorded.after != nullptr)
      builder.Made<H>(recorded.after, &replayed.place, argument);
  }
};

template <class H>
struct HandleRead : KindDefaults {
  struct Recorded {
    bool present;
    H value;
  };
  struct Replayed {
    const H* source;
    void Refresh() {}
    const H* Get() const { return source; }
  };
  static Recorded Before(const H* argument) {
    return {argument != nullptr, argument != nullptr ? *argument : nullptr};
  }
  static void Resolve(Replayed& replayed, const Recorded& recorded, ReplayBuilder& builder) {
    replayed.source = recorded.present ? builder.Source<H>(recorded.value) : nullptr;
  }
};

struct Text : KindDefaults {
  struct Recorded {
    std::optional<std::string> text;
  };
  struct Replayed {
    const char* text;
    void Refresh() {}
    const char* Get() const { return text; }
  };
  static Recorded Before(const char* argument) {
    return {argument != nullptr ? std::optional<std::string>(argument) : std::nullopt};
  }
  static Recorded Before(const char* argument, uint64_t length) {
    return {argument != nullptr ? std::optional<std::string>(std::in_place, argument, length) : std::nullopt};
  }
  static void Resolve(Replayed& replayed, const Recorded& recorded, ReplayBuilder& builder) {
    replayed.text = recorded.text ? builder.Keep(*recorded.text) : nullptr;
  }
};

template <class T>
T CopyOf(const T* from) {
  T copy;
  std::memcpy(static_cast<void*>(&copy), from, sizeof(T));
  return copy;
}

template <class T>
struct RecordPlace : KindDefaults {
  static_assert(std::is_trivially_copyable_v<T>, "records are copied byte for byte");
  struct Recorded {
    bool present;
    T before;
    T after;
  };
  struct Replayed {
    T before;
    T place;
    bool present;
    void Refresh() {
      if (present) place = before;
    }
    T* Get() { return present ? &place : nullptr; }
  };
  static Recorded Before(T* argument) {
    Recorded recorded{};
    recorded.present = argument != nullptr;
    if (argument != nullptr) recorded.before = CopyOf(argument);
    return recorded;
  }
  static void After(Recorded& recorded, T* argument) {
    if (argument != nullptr) recorded.after = CopyOf(argument);
  }
  static void Resolve(Replayed& replayed, const Recorded& recorded, ReplayBuilder&) {
    replayed.present = recorded.present;
    replayed.before = recorded.before;
  }
};

template <class T>
struct RecordRead : KindDefaults {
  static_assert(std::is_trivially_copyable_v<T>, "records are copied byte for byte");
  struct Recorded {
    bool present;
    T value;
  };
  struct Replayed {
    T value;
    bool present;
    void Refresh() {}
    const T* Get() const { return present ? &value : nullptr; }
  };
  static Recorded Before(const T* argument) {
    Recorded recorded{};
    recorded.present = argument != nullptr;
    if (argument != nullptr) recorded.value = CopyOf(argument);
    return recorded;
  }
  static void Resolve(Replayed& replayed, const Recorded& recorded, ReplayBuilder&) {
    replayed.present = recorded.present;
    replayed.value = recorded.value;
  }
};

template <class P>
auto KindOf() {
  if constexpr (std::is_same_v<P, const char*>) {
    return std::type_identity<Text>{};
  } else if constexpr (ByHandle<P>) {
    return std::type_identity<Handle<P>>{};
  } else if constexpr (std::is_pointer_v<P>) {
    using Pointee = std::remove_pointer_t<P>;
    using Plain = std::remove_const_t<Pointee>;
    if constexpr (ByHandle<Plain> && std::is_const_v<Pointee>) {
      return std::type_identity<HandleRead<Plain>>{};
    } else if constexpr (ByHandle<Plain>) {
      return std::type_identity<HandlePlace<Plain>>{};
    } else if constexpr (std::is_const_v<Pointee>) {
      return std::type_identity<RecordRead<Plain>>{};
    } else {
      return std::type_identity<RecordPlace<Plain>>{};
    }
  } else {
    static_assert(std::is_arithmetic_v<P>, "a parameter of a kind the recorder does not know");
    return std::type_identity<Number<P>>{};
  }
}
template <class P>
using Kind = typename decltype(KindOf<P>())::type;

// ---- Prepared calls: the host's function and what the replay passes it

template <class R, class... P>
struct PreparedCall {
  R (*function)(P...);
  std::tuple<typename Kind<P>::Replayed...> arguments;

  static void Invoke(void* self) {
    auto& call = *static_cast<PreparedCall*>(self);
    std::apply(
        [&call](auto&... argument) {
          (argument.Refresh(), ...);
          call.function(argument.Get()...);
        },
        call.arguments);
  }
};

// ---- The host's tables and the recording ones, one per suite

template <class S>
const S* gHostTable = nullptr;
template <class S>
S gRecordingTable{};

RecordedMessage* gRecording = nullptr;  // the message being recorded; null when nothing records

template <class Slot>
auto HostFunction() {
  const auto* table = gHostTable<typename Slot::Suite>;
  if (table == nullptr) {
    throw std::logic_error(std::string("no host table recorded for ") + Slot::Site().function);
  }
  return table->*Slot::kMember;
}

template <class Slot, class Function = typename Slot::Function>
class RecordedCallOf;

template <class Slot, class R, class... P>
class RecordedCallOf<Slot, R (*)(P...)> final : public RecordedCall {
 public:
  explicit RecordedCallOf(P... arguments)
      : recorded_(RecordAll(std::index_sequence_for<P...>{}, std::tuple<P...>(arguments...))) {}

  void Finish(R answer, P... arguments) {
    answer_ = answer;
    FinishAll(std::index_sequence_for<P...>{}, arguments...);
  }

  const host_calls::CallSite& Site() const override { return Slot::Site(); }

  void Prepare(ReplayBuilder& builder) const override {
    using Call = PreparedCall<R, P...>;
    Call* call = builder.New<Call>();
    call->function = HostFunction<Slot>();
    PrepareAll(std::index_sequence_for<P...>{}, *call, builder);
    builder.Append(&Call::Invoke, call);
  }

 private:
  using Arguments = std::tuple<P...>;

  template <std::size_t I>
  static auto RecordOne(const Arguments& arguments) {
    using Argument = std::tuple_element_t<I, Arguments>;
    if constexpr (std::is_same_v<Argument, const char*> && I + 1 < sizeof...(P)) {
      if constexpr (std::is_same_v<std::tuple_element_t<I + 1, Arguments>, uint64_t>) {
        return Text::Before(std::get<I>(arguments), std::get<I + 1>(arguments));
      } else {
        return Text::Before(std::get<I>(arguments));
      }
    } else {
      return Kind<Argument>::Before(std::get<I>(arguments));
    }
  }
  template <std::size_t... I>
  static auto RecordAll(std::index_sequence<I...>, const Arguments& arguments) {
    return std::tuple<typename Kind<P>::Recorded...>(RecordOne<I>(arguments)...);
  }
  template <std::size_t... I>
  void FinishAll(std::index_sequence<I...>, P... arguments) {
    (Kind<P>::After(std::get<I>(recorded_), arguments), ...);
  }
  template <class Call, std::size_t... I>
  void PrepareAll(std::index_sequence<I...>, Call& call, ReplayBuilder& builder) const {
    // Every handle read is looked up before the call's own outputs take their place.
    (Kind<P>::Resolve(std::get<I>(call.arguments), std::get<I>(recorded_), builder), ...);
    (Kind<P>::Register(std::get<I>(call.arguments), std::get<I>(recorded_), builder, I), ...);
  }

  std::tuple<typename Kind<P>::Recorded...> recorded_;
  R answer_{};
};

template <class Slot, class Function = typename Slot::Function>
struct RecordingSlot;

template <class Slot, class R, class... P>
struct RecordingSlot<Slot, R (*)(P...)> {
  static R Call(P... arguments) {
    const auto function = gHostTable<typename Slot::Suite>->*Slot::kMember;
    if (gRecording == nullptr) return function(arguments...);
    auto record = std::make_unique<RecordedCallOf<Slot>>(arguments...);
    const R answer = function(arguments...);
    record->Finish(answer, arguments...);
    gRecording->push_back(std::move(record));
    return answer;
  }
};

// One type per slot of every suite, naming the suite, the slot's field and its call site.
#define BENCH_SLOT_TYPE(S, place, slot, name, result, params, answer, output) \
  struct name##Slot {                                                         \
    using Suite = S;                                                          \
    using Function = decltype(S::name);                                       \
    static constexpr Function S::*kMember = &S::name;                         \
    static const host_calls::CallSite& Site() { return host_calls::name; }    \
  };
#define BENCH_SUITE_SLOT_TYPES(S, LIST) LIST(BENCH_SLOT_TYPE, S)
SELVANE_CALLED_SUITES(BENCH_SUITE_SLOT_TYPES)
#undef BENCH_SUITE_SLOT_TYPES
#undef BENCH_SLOT_TYPE

// The recording table of a suite: the host's table (its unused slots still fail loudly) with every
// slot the module calls replaced by its recording slot.
#define BENCH_RECORDING_SLOT(S, place, slot, name, result, params, answer, output) \
  gRecordingTable<S>.name = &RecordingSlot<name##Slot>::Call;
#define BENCH_RECORDING_TABLE(S, LIST)                \
  const void* Recording##S(const void* hostTable) {   \
    gHostTable<S> = static_cast<const S*>(hostTable); \
    gRecordingTable<S> = *gHostTable<S>;              \
    LIST(BENCH_RECORDING_SLOT, S)                     \
    return &gRecordingTable<S>;                       \
  }
SELVANE_CALLED_SUITES(BENCH_RECORDING_TABLE)
#undef BENCH_RECORDING_TABLE
#undef BENCH_RECORDING_SLOT

using host_calls::kBasicTableName;  // never acquired by name, so never served a recording table
struct RecordingTableRow {
  const char* suite;
  const void* (*table)(const void* hostTable);
};
#define BENCH_RECORDING_ROW(S, LIST) {k##S##Name, &Recording##S},
constexpr RecordingTableRow kRecordingTables[] = {SELVANE_CALLED_SUITES(BENCH_RECORDING_ROW)};
#undef BENCH_RECORDING_ROW

const void* ServedTable(const char* suite, int32_t /*version*/, const void* hostTable) {
  for (const RecordingTableRow& row : kRecordingTables) {
    if (std::strcmp(row.suite, suite) == 0) return row.table(hostTable);
  }
  return hostTable;
}

RecordedMessage gRecorded;

}  // namespace

// ---- ModuleCallRecorder

void ModuleCallRecorder::ServeRecordingTables(sim::Host& host, bool on) {
  host.log().SetTableWrapper(on ? sim::HostLog::TableWrapper(ServedTable) : sim::HostLog::TableWrapper());
}

ModuleCallRecorder::ModuleCallRecorder() {
  if (gRecording != nullptr) throw std::logic_error("a module call recorder is already recording");
  gRecorded.clear();
  gRecording = &gRecorded;
}

ModuleCallRecorder::~ModuleCallRecorder() {
  gRecording = nullptr;
  gRecorded.clear();
}

RecordedMessage ModuleCallRecorder::Take() { return std::exchange(gRecorded, RecordedMessage()); }

// ---- HostCallReplay

HostCallReplay::HostCallReplay() : builder_(std::make_unique<ReplayBuilder>(arena_, texts_)) {}
HostCallReplay::~HostCallReplay() = default;

std::size_t HostCallReplay::Add(const RecordedMessage& message) {
  const std::size_t number = messages_.size();
  Message& prepared = messages_.emplace_back();
  builder_->StartMessage(number, prepared.calls);
  for (const auto& call : message) {
    builder_->StartCall();
    call->Prepare(*builder_);
    builder_->EndCall(call->Site());
  }
  return number;
}

void HostCallReplay::Repeat(std::size_t earlier, std::size_t later) {
  if (earlier >= later || later >= messages_.size())
    throw std::logic_error("no such pair of messages to repeat");
  messages_[later].carries = builder_->Carries(earlier, later);
}

void HostCallReplay::AddGiveBack(const RecordedMessage& message) {
  builder_->StartMessage(messages_.size(), giveBack_.calls);
  for (const auto& call : message) {
    builder_->StartCall();
    call->Prepare(*builder_);
    if (!builder_->EndCall(call->Site())) giveBack_.calls.pop_back();
  }
}

void HostCallReplay::GiveBack() {
  for (const Prepared& call : giveBack_.calls) call.invoke(call.args);
  giveBack_.calls.clear();
}

}  // namespace bench
