// Times every script command through the module's PluginMain and through the replay of the host calls
// recorded from the module for it (the floor).
//
//   selvane_bench [benchmark options]         check the floor replays, then time everything (the
//                                             program at scale too: see bench_scale.cpp)
//   selvane_bench --check-floor               only check that each replay makes the module's calls
//   selvane_bench --measure-child INPUT PROGRAM ARGS...
//                                             used by the scale benchmarks to run the program
//   selvane_bench --list                      the commands' labels, one a line
//   selvane_bench --instructions LABEL ENTRIES COUNT module|floor
//                                             send COUNT messages for an instruction counter; each
//                                             one runs inside SelvaneBenchMessage
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "bench/bench_commands.h"
#include "bench/bench_scale.h"
#include "bench/bench_styles.h"
#include "bench/floor_check.h"
#include "bench/host_call_floor.h"

namespace bench {
namespace {

constexpr int32_t kSizes[] = {0, 10, 100, 1000, 10000};

std::string SizeName(int32_t entries) { return entries == 0 ? "typical" : std::to_string(entries); }

// Sends the messages of one benchmark. An editing command's style is put back after every message
// with one host call; the "reset" benchmark times that call alone, so that it can be taken out.
template <class Message>
void Measure(benchmark::State& state, BenchSession& session, const BenchCommand& command, Message message) {
  if (command.edits) {
    for (auto _ : state) {
      message();
      session.ResetArt();
    }
  } else {
    for (auto _ : state) {
      message();
    }
  }
  state.SetItemsProcessed(state.iterations());
  // Tells the report which times hold a reset to take out.
  state.counters["resets"] = command.edits ? 1 : 0;
}

// What putting the style back after an edit costs: the art leaves a style made for it and wears the
// benchmarked one again.
void TimeReset(benchmark::State& state, int32_t entries) {
  BenchSession session(StyleOfSize(entries));
  const ArtStyleHandle edited = session.host().document().MakeStyle(StyleOfSize(entries));
  const ArtStyleSuite& styles = *session.suites().style;
  for (auto _ : state) {
    styles.ApplyArtStyle(session.art(), edited);
    session.ResetArt();
  }
  // Two host calls per iteration, each as dear as one reset.
  state.SetItemsProcessed(2 * state.iterations());
}

void TimeModule(benchmark::State& state, const BenchCommand& command, int32_t entries) {
  BenchSession session(StyleOfSize(entries));
  PrepareModule(session, command);
  const ArtHandle art = ArtFor(session, command);
  if (session.Script(command.selector, art) != 0) {
    state.SkipWithError("the module refused the message");
    return;
  }
  session.ResetArt();
  Measure(state, session, command, [&] { session.Script(command.selector, art); });
}

void TimeFloor(benchmark::State& state, const BenchCommand& command, int32_t entries) {
  BenchSession session(StyleOfSize(entries), ModuleTables::kRecording);
  Floor floor(session, command);
  floor.Ready();
  Measure(state, session, command, [&] { floor.Replay(); });
  floor.GiveBack();
}

void RegisterAll() {
  for (const int32_t entries : kSizes) {
    benchmark::RegisterBenchmark(("reset/" + SizeName(entries)).c_str(), TimeReset, entries);
  }
  for (const BenchCommand& command : Commands()) {
    for (const int32_t entries : kSizes) {
      const std::string suffix = std::string(command.label) + "/" + SizeName(entries);
      benchmark::RegisterBenchmark(("module/" + suffix).c_str(), TimeModule, command, entries);
      benchmark::RegisterBenchmark(("floor/" + suffix).c_str(), TimeFloor, command, entries);
    }
  }
}

}  // namespace
}  // namespace bench

// One message, kept out of line so that an instruction counter can collect inside it alone.
extern "C" __attribute__((noinline)) void SelvaneBenchMessage(bench::BenchSession& session,
                                                              const bench::BenchCommand& command,
                                                              bench::Floor* floor) {
  if (floor != nullptr) {
    floor->Replay();
  } else {
    session.Script(command.selector, bench::ArtFor(session, command));
  }
}

namespace bench {
namespace {

int CountInstructions(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: selvane_bench --instructions LABEL ENTRIES COUNT module|floor\n";
    return 2;
  }
  const BenchCommand* command = FindBenchCommand(argv[0]);
  if (command == nullptr) {
    std::cerr << "no command labelled " << argv[0] << "\n";
    return 2;
  }
  const int32_t entries = std::atoi(argv[1]);
  const int count = std::atoi(argv[2]);
  const bool useFloor = std::strcmp(argv[3], "floor") == 0;
  if (!useFloor && std::strcmp(argv[3], "module") != 0) {
    std::cerr << "the last argument is module or floor, not " << argv[3] << "\n";
    return 2;
  }

  BenchSession session(StyleOfSize(entries), useFloor ? ModuleTables::kRecording : ModuleTables::kHost);
  std::optional<Floor> floor;
  if (useFloor) {
    floor.emplace(session, *command);
    floor->Ready();
  } else {
    PrepareModule(session, *command);
  }
  // The first message fills the caches every later one finds warm.
  for (int i = 0; i <= count; ++i) {
    if (i == 0) {
      if (useFloor) {
        floor->Replay();
      } else {
        session.Script(command->selector, ArtFor(session, *command));
      }
    } else {
      SelvaneBenchMessage(session, *command, useFloor ? &*floor : nullptr);
    }
    if (command->edits) session.ResetArt();
  }
  return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--check-floor") == 0) {
    return bench::FloorMatchesModule(std::cerr) ? 0 : 1;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--measure-child") == 0) {
    return bench::MeasureChild(argc - 2, argv + 2);
  }
  if (argc >= 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const bench::BenchCommand& command : bench::Commands()) std::cout << command.label << "\n";
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--instructions") == 0) {
    return bench::CountInstructions(argc - 2, argv + 2);
  }
  if (!bench::FloorMatchesModule(std::cerr)) {
    std::cerr << "a floor replay no longer matches the module; not timing\n";
    return 1;
  }
  bench::RegisterAll();
  bench::RegisterScale();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
