/*
 * Loads and starts the real module in a simulated host, finds its PluginMain export and fetches
 * the host's suites for direct calls. It then fills the document with the scripted art, a keeper
 * art wearing the same style, a paste target and a selection around the key object. Script builds
 * each message from a stored header, the chosen art and the input and output string handles, then
 * calls PluginMain directly. The order of construction matters: recording tables are served only
 * while the module starts, and the log is cleared before any session call is made.
 */
#include "bench/bench_session.h"

#include <dlfcn.h>

#include <stdexcept>

#include "bench/host_call_replay.h"

namespace bench {
namespace {

// Unused styles the document keeps: every edit makes a style, and large ones must not pile up.
constexpr std::size_t kStylesKept = 8;

// This is the caller name passed as the first argument of every PluginMain call the session makes.
constexpr char kScriptCaller[] = "AI Script Message Caller";

template <class Suite>
const Suite* Acquire(const char* name, int32_t version) {
  const void* table = nullptr;
  // A nonzero error or a null table both count as missing. Each suite acquired here is released by
  // the destructor.
  if (sim::HostBasicTable()->AcquireHostSuite(name, version, &table) != 0 || table == nullptr) {
    throw std::runtime_error(std::string("host suite missing: ") + name);
  }
  return static_cast<const Suite*>(table);
}

// The selection getKeyObject walks: two wholly selected objects in a layer, then the key object.
void SelectAroundKey(sim::Document& document, ArtHandle key) {
  sim::ArtDescription layer;
  layer.name = "layer";
  layer.type = 4;
  layer.layerGroup = true;
  const ArtHandle layerGroup = document.AddArt(layer);
  std::vector<ArtHandle> selection;
  for (const char* name : {"first", "second"}) {
    sim::ArtDescription artDescription;
    artDescription.name = name;
    artDescription.parent = layerGroup;
    artDescription.attributes = 8;
    selection.push_back(document.AddArt(artDescription));
  }
  // The key art goes last, so the selection reads first, second, then the key.
  selection.push_back(key);
  document.SetSelection(selection);
  document.SetKeyArt(key);
}

}  // namespace

BenchSession::BenchSession(const sim::StyleValue& style, ModuleTables tables) {
  if (!host_.Load()) {
    throw std::runtime_error("module not loaded: " + host_.LoadError());
  }
  // Only the module gets recording tables: the session's own calls below go to the host's.
  ModuleCallRecorder::ServeRecordingTables(host_, tables == ModuleTables::kRecording);
  const HostError started = host_.Startup();
  // Recording is switched off straight after Startup, whether or not it succeeded, so the suites
  // acquired below are the host's own.
  ModuleCallRecorder::ServeRecordingTables(host_, false);
  if (started != 0) {
    throw std::runtime_error("module did not start");
  }
  // Startup's calls have been logged by now. Clearing the log and stopping recording leaves timed
  // messages with nothing to log.
  host_.log().SetRecording(false);
  host_.log().Clear();

  // The host opened the same file; this only looks the export up again.
  void* module = dlopen(sim::DefaultModulePath().c_str(), RTLD_NOW | RTLD_NOLOAD);
  // With RTLD_NOLOAD the call only succeeds if the host already has the file open. The dlclose
  // below drops just the reference this call added.
  if (module == nullptr) {
    throw std::runtime_error("module file not open");
  }
  entry_ = reinterpret_cast<Entry>(dlsym(module, "PluginMain"));
  dlclose(module);
  if (entry_ == nullptr) {
    throw std::runtime_error("PluginMain not exported");
  }

  suites_.art = Acquire<ArtSuite>(kArtSuiteName, kArtSuiteVersion);
  suites_.style = Acquire<ArtStyleSuite>(kArtStyleSuiteName, kArtStyleSuiteVersion);
  suites_.parser = Acquire<ArtStyleParserSuite>(kArtStyleParserSuiteName, kArtStyleParserSuiteVersion);
  suites_.matching = Acquire<MatchingArtSuite>(kMatchingArtSuiteName, kMatchingArtSuiteVersion);
  suites_.document = Acquire<DocumentSuite>(kDocumentSuiteName, kDocumentSuiteVersion);
  suites_.strings = Acquire<UnicodeStringSuite>(kUnicodeStringSuiteName, kUnicodeStringSuiteVersion);
  suites_.user = Acquire<UserSuite>(kUserSuiteName, kUserSuiteVersion);

  sim::Document& document = host_.document();
  // Every edit makes a new style, so only this many unused styles are retained.
  document.SetStyleRetention(kStylesKept);
  sim::ArtDescription artDescription;
  artDescription.name = "scripted";
  artDescription.style = style;
  art_ = document.AddArt(artDescription);
  // original_ is read back from the art after it is added, and ResetArt reapplies that handle.
  original_ = document.StyleHandleOf(art_);
  artDescription.name = "keeper";
  artDescription.style = sim::StyleValue{};
  keeper_ = document.AddArt(artDescription);
  // The keeper wears original_ too, so the style stays in use while the scripted art wears an
  // edited one.
  suites_.style->ApplyArtStyle(keeper_, original_);
  artDescription.name = "target";
  // The target reuses the description after its style was emptied above, so it starts with an
  // empty style.
  target_ = document.AddArt(artDescription);
  SelectAroundKey(document, art_);

  // The output string exists before the first message. Script replaces this handle with whatever
  // the module leaves in the message.
  output_ = host_.state().MakeString("");
  header_.pluginRef = host_.PluginReference();
  header_.instanceSlot = host_.Instance();
  header_.basicTable = sim::HostBasicTable();
}

BenchSession::~BenchSession() {
  host_.state().DisposeHostString(input_);
  host_.state().DisposeHostString(output_);
  sim::HostBasicTable()->ReleaseHostSuite(kArtSuiteName, kArtSuiteVersion);
  sim::HostBasicTable()->ReleaseHostSuite(kArtStyleSuiteName, kArtStyleSuiteVersion);
  sim::HostBasicTable()->ReleaseHostSuite(kArtStyleParserSuiteName, kArtStyleParserSuiteVersion);
  sim::HostBasicTable()->ReleaseHostSuite(kMatchingArtSuiteName, kMatchingArtSuiteVersion);
  sim::HostBasicTable()->ReleaseHostSuite(kDocumentSuiteName, kDocumentSuiteVersion);
  sim::HostBasicTable()->ReleaseHostSuite(kUnicodeStringSuiteName, kUnicodeStringSuiteVersion);
  sim::HostBasicTable()->ReleaseHostSuite(kUserSuiteName, kUserSuiteVersion);
}

HostError BenchSession::Script(const char* selector, ArtHandle art) {
  // The message is zero-initialised, so any field not set below stays zero.
  ScriptMessage message{};
  message.header = header_;
  message.art = art;
  message.input = input_;
  message.output = output_;
  const HostError result = entry_(kScriptCaller, selector, &message);
  // The module may hand back a different output handle, so it is stored for the next message and
  // for output().
  output_ = message.output;
  return result;
}

void BenchSession::SetInput(const std::string& text) {
  // The previous input string is disposed of before the new one is made, so each call leaves
  // exactly one input string.
  host_.state().DisposeHostString(input_);
  input_ = host_.state().MakeString(text);
}

}  // namespace bench
