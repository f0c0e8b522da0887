// The command-line program at scale, each figure beside its reference in the same run:
//
//   load/parse/N, load/check/N, load/build/N  a generated document of N arts: a plain parse by the
//                                             JSON library, the program's loader (parse, repeated-key
//                                             check, validation), the loader and the host's document
//   address/first, address/last               one query line naming the first or the last art of a
//                                             100,000-art document, through the program's runner
//   lines/module/Q                            the query Q sent straight to PluginMain
//   lines/program/Q/LINES                     the program run as a process on LINES lines of Q, quiet
//   memory/addFill/EDITS                      the program run as a process on EDITS addFill lines
//
// The process figures come from wait4's resource usage of the child: CPU time (user and system) and
// peak resident memory. They are reported through manual time and counters, not the parent's clock.
#include "bench/bench_scale.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_session.h"
#include "bench/bench_styles.h"
#include "cli/documents/document_content.h"
#include "cli/documents/document_loading.h"
#include "cli/documents/document_saving.h"
#include "cli/printing/printing.h"
#include "cli/session/command_runner.h"
#include "cli/session/host_session.h"

extern char** environ;

namespace bench {
namespace {

constexpr int kLoadSizes[] = {10000, 100000, 450000};
constexpr int kAddressedArts = 100000;
constexpr int kLineCounts[] = {100000, 1000000};
constexpr int kEditCounts[] = {1, 10000};
constexpr const char* kQueries[] = {"getArtType", "getStyleString"};

// A layer and N-1 arts in it, about 155 bytes an art: every art a fill, every fourth one a stroke
// and an effect too, so the loader reads each kind of value.
std::string GeneratedDocumentText(int arts) {
  std::string text = R"({"colourModel": 1, "arts": [{"name": "layer", "type": 4, "layerGroup": true})";
  text.reserve(static_cast<std::size_t>(arts) * 128);
  for (int i = 1; i < arts; ++i) {
    const std::string name = "art" + std::to_string(i);
    text += R"(, {"name": ")" + name + R"(", "type": 2, "parent": "layer", "appearance": {"paints": [)";
    text += R"({"fill": {"kind": 1, "channels": [0.2, 0.4, 0.6, 0]}})";
    if (i % 4 == 0) text += R"(, {"stroke": {"kind": 3, "channels": [0.5]}, "width": 2}], "pre": ["Shadow")";
    text += "]}}";
  }
  text += R"(], "selection": ["art1"], "keyObject": "art1"})";
  return text;
}

const std::string& GeneratedDocument(int arts) {
  static std::map<int, std::string> made;
  auto found = made.find(arts);
  if (found == made.end()) found = made.emplace(arts, GeneratedDocumentText(arts)).first;
  return found->second;
}

const cli::DocumentContent& Loaded(const std::string& text) {
  static std::map<const std::string*, cli::DocumentContent> loaded;
  auto found = loaded.find(&text);
  if (found != loaded.end()) return found->second;
  cli::LoadedDocument document = cli::LoadDocument(text, "generated");
  if (auto* error = std::get_if<cli::DocumentError>(&document)) throw std::runtime_error(error->message);
  return loaded.emplace(&text, std::move(std::get<cli::DocumentContent>(document))).first->second;
}

void LoadParse(benchmark::State& state, int arts) {
  const std::string& text = GeneratedDocument(arts);
  for (auto _ : state) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    benchmark::DoNotOptimize(json);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.counters["arts"] = arts;
}

void LoadCheck(benchmark::State& state, int arts) {
  const std::string& text = GeneratedDocument(arts);
  for (auto _ : state) {
    cli::LoadedDocument document = cli::LoadDocument(text, "generated");
    if (!std::holds_alternative<cli::DocumentContent>(document)) state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.counters["arts"] = arts;
}

void LoadBuild(benchmark::State& state, int arts) {
  const std::string& text = GeneratedDocument(arts);
  for (auto _ : state) {
    cli::LoadedDocument document = cli::LoadDocument(text, "generated");
    auto host = std::make_unique<sim::Document>();
    cli::BuildDocument(std::get<cli::DocumentContent>(document), *host);
    state.PauseTiming();
    host.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.counters["arts"] = arts;
}

// Discards what the printer writes.
class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

void Address(benchmark::State& state, bool last) {
  const cli::DocumentContent& content = Loaded(GeneratedDocument(kAddressedArts));
  NullBuffer discard;
  std::ostream out(&discard);
  const std::unique_ptr<cli::Printer> printer = cli::MakeTextPrinter(out, {.echo = false, .quiet = true});
  cli::HostSession session(*printer);
  if (const auto error = session.Open({sim::DefaultModulePath(), {}, false}, content)) {
    state.SkipWithError(error->c_str());
    return;
  }
  cli::CommandRunner runner(session.host(), *printer, [](const std::string&) {});
  const cli::CommandLine line{"getArtType", std::nullopt,
                              last ? content.arts.back().name : content.arts[1].name};
  for (auto _ : state) {
    if (runner.Run(line)) state.SkipWithError("the line did not run");
  }
  state.SetItemsProcessed(state.iterations());
  session.Close();
}

void LinesModule(benchmark::State& state, const char* query) {
  BenchSession session(TypicalStyle());
  session.SetInput("");
  for (auto _ : state) session.Script(query);
  state.SetItemsProcessed(state.iterations());
}

// A scratch folder for the process runs' files, removed at exit.
const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "selvane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    std::atexit([] { std::filesystem::remove_all(Scratch()); });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

// The art the module benchmarks script, as a document file the program loads.
std::string TypicalDocumentFile() {
  const std::filesystem::path path = Scratch() / "typical.json";
  if (!std::filesystem::exists(path)) {
    cli::DocumentContent content;
    cli::ArtContent art;
    art.name = "scripted";
    art.appearance = TypicalStyle();
    content.arts.push_back(art);
    std::ofstream(path) << cli::SaveDocument(content);
  }
  return path.string();
}

std::string RepeatedLinesFile(const std::string& line, int count) {
  const std::filesystem::path path = Scratch() / ("lines-" + std::to_string(count) + "-" + line + ".txt");
  if (!std::filesystem::exists(path)) {
    std::ofstream file(path);
    for (int i = 0; i < count; ++i) file << line << " @scripted\n";
  }
  return path.string();
}

struct ChildUsage {
  double cpuSeconds = 0;
  double peakMegabytes = 0;
  bool succeeded = false;
};

// Runs selvane-host quietly with the lines on standard input (read a line at a time) and its output
// thrown away. A process keeps the peak resident size of the image it replaced, so a child started
// straight from this large benchmark process would report this process's size: a fresh, small
// selvane_bench starts it instead (MeasureChild) and reports the child's usage on a pipe.
ChildUsage RunProgram(const std::string& document, const std::string& lines) {
  std::vector<std::string> words = {"/proc/self/exe",
                                    "--measure-child",
                                    lines,
                                    SELVANE_HOST_PROGRAM,
                                    "--quiet",
                                    "--module",
                                    sim::DefaultModulePath(),
                                    "-d",
                                    document};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  ChildUsage usage;
  int report[2];
  if (pipe(report) != 0) return usage;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, report[1], 1);
  posix_spawn_file_actions_addclose(&actions, report[0]);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(report[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = read(report[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(report[0]);
  int status = 0;
  if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return usage;
  }
  double peakKilobytes = 0;
  int exitStatus = -1;
  std::istringstream(text) >> usage.cpuSeconds >> peakKilobytes >> exitStatus;
  usage.peakMegabytes = peakKilobytes / 1024.0;
  usage.succeeded = exitStatus == 0;
  return usage;
}

void ProcessRun(benchmark::State& state, const std::string& line, int count) {
  const std::string document = TypicalDocumentFile();
  const std::string lines = RepeatedLinesFile(line, count);
  ChildUsage usage;
  for (auto _ : state) {
    usage = RunProgram(document, lines);
    if (!usage.succeeded) {
      state.SkipWithError("selvane-host failed");
      return;
    }
    state.SetIterationTime(usage.cpuSeconds);
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["lines"] = count;
  state.counters["peak_MB"] = usage.peakMegabytes;
}

}  // namespace

int MeasureChild(int argc, char** argv) {
  if (argc < 2) return 2;
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    const int input = open(argv[0], O_RDONLY);
    const int output = open("/dev/null", O_WRONLY);
    if (input < 0 || output < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0) _exit(127);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage resources{};
  if (wait4(child, &status, 0, &resources) != child) return 1;
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  std::cout << seconds(resources.ru_utime) + seconds(resources.ru_stime) << " " << resources.ru_maxrss << " "
            << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << "\n";
  return 0;
}

void RegisterScale() {
  for (const int arts : kLoadSizes) {
    const std::string size = std::to_string(arts);
    benchmark::RegisterBenchmark(("load/parse/" + size).c_str(), LoadParse, arts)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("load/check/" + size).c_str(), LoadCheck, arts)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("load/build/" + size).c_str(), LoadBuild, arts)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("address/first", Address, false);
  benchmark::RegisterBenchmark("address/last", Address, true);
  for (const char* query : kQueries) {
    benchmark::RegisterBenchmark((std::string("lines/module/") + query).c_str(), LinesModule, query);
    for (const int count : kLineCounts) {
      benchmark::RegisterBenchmark(
          ("lines/program/" + std::string(query) + "/" + std::to_string(count)).c_str(), ProcessRun,
          std::string(query), count)
          ->UseManualTime()
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  }
  for (const int count : kEditCounts) {
    benchmark::RegisterBenchmark(("memory/addFill/" + std::to_string(count)).c_str(), ProcessRun,
                                 std::string("addFill"), count)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace bench
