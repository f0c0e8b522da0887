// A simulated host with the real module started and an art object to script, set up for timing: the
// call log records nothing, and script messages go straight to the module's PluginMain.
#pragma once

#include <memory>
#include <string>

#include "frame/host_interface.h"
#include "sim/document.h"
#include "sim/host.h"

namespace bench {

// The host's tables, fetched once through its basic table, for calls made without the module.
struct HostSuites {
  const ArtSuite* art = nullptr;
  const ArtStyleSuite* style = nullptr;
  const ArtStyleParserSuite* parser = nullptr;
  const MatchingArtSuite* matching = nullptr;
  const DocumentSuite* document = nullptr;
  const UnicodeStringSuite* strings = nullptr;
  const UserSuite* user = nullptr;
};

// The tables the module is handed when it starts: the host's, or recording ones that forward to them.
enum class ModuleTables { kHost, kRecording };

class BenchSession {
 public:
  // Throws std::runtime_error when the module cannot be loaded or started.
  explicit BenchSession(const sim::StyleValue& style, ModuleTables tables = ModuleTables::kHost);
  ~BenchSession();
  BenchSession(const BenchSession&) = delete;
  BenchSession& operator=(const BenchSession&) = delete;

  sim::Host& host() { return host_; }
  const HostSuites& suites() const { return suites_; }

  // One script message through PluginMain: the scripted art, the input text set by SetInput, and an
  // output string the host keeps across messages.
  HostError Script(const char* selector) { return Script(selector, art_); }
  HostError Script(const char* selector, ArtHandle art);
  void SetInput(const std::string& text);
  StringHandle input() const { return input_; }
  StringHandle* output() { return &output_; }
  // Empties the output string in place, its handle unchanged: the first message of a session sees it so.
  void EmptyOutput() {
    const StringHandle empty = nullptr;
    suites_.strings->AssignString(&output_, &empty);
  }

  // Shuts the module down; later script messages reach no plug-in object and do nothing.
  void ShutDownModule() {
    host_.Shutdown();
    header_.instanceSlot = host_.Instance();
  }

  ArtHandle art() const { return art_; }        // wears the benchmarked style
  ArtHandle target() const { return target_; }  // receives pasted styles
  ArtStyleHandle original() const { return original_; }

  // Puts the benchmarked style back on the art with one host call; a second art keeps wearing it, so
  // the host never reclaims it.
  void ResetArt() { suites_.style->ApplyArtStyle(art_, original_); }

 private:
  using Entry = HostError (*)(const char*, const char*, void*);

  sim::Host host_;
  Entry entry_ = nullptr;
  MessageHeader header_{};  // what every message's header says; the module keeps its object in it
  HostSuites suites_;
  ArtHandle art_ = nullptr;
  ArtHandle keeper_ = nullptr;
  ArtHandle target_ = nullptr;
  ArtStyleHandle original_ = nullptr;
  StringHandle input_ = nullptr;
  StringHandle output_ = nullptr;
};

}  // namespace bench
