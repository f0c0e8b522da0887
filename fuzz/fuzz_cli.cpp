// The command-line program's own input: a document and a script built from the fuzzer's bytes go
// through the real document loader, line reader, command reader and runner against the real module.
// A document either loads or gives exactly one error line; one that loads saves and loads back to
// the same document, before and after the script's edits; every failed line gives one error line.
// The picture of the arts and the report of the run never let a text from the input become markup.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "cli/documents/document_loading.h"
#include "cli/documents/document_saving.h"
#include "cli/io/line_reader.h"
#include "cli/pictures/run_report.h"
#include "cli/pictures/svg_picture.h"
#include "cli/session/command_runner.h"
#include "cli/session/host_session.h"
#include "fuzz_failure.h"
#include "module_pin.h"

namespace {

// Inputs stay small so that each run is cheap; the loader's limits are far above this.
constexpr std::size_t kMaxPart = 4096;
constexpr int kMaxLines = 48;

void ExpectOneLine(const std::string& message, const std::string& what) {
  if (message.empty() || message.find('\n') != std::string::npos || message.size() > 1000) {
    fuzz::Fail(what + " is not one short line: " + message.substr(0, 2000));
  }
}

// The program writes no script and no control character of its own; either one in a picture or a
// report came from the input unescaped.
void ExpectEscaped(const std::string& markup, const std::string& what) {
  if (markup.find("<script") != std::string::npos) fuzz::Fail(what + " holds a <script from the input");
  for (const char c : markup) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t' && c != '\r') {
      fuzz::Fail(what + " holds the control character " + std::to_string(static_cast<int>(c)));
    }
  }
}

// Saving and loading again must give the same content, and saving that the same text.
void ExpectRoundTrip(const cli::DocumentContent& content, const std::string& when) {
  const std::string saved = cli::SaveDocument(content);
  const cli::LoadedDocument reloaded = cli::LoadDocument(saved, "saved");
  if (const auto* bad = std::get_if<cli::DocumentError>(&reloaded)) {
    fuzz::Fail(when + ": the saved document does not load: " + bad->message + "\n" + saved);
  }
  if (std::get<cli::DocumentContent>(reloaded) != content) {
    fuzz::Fail(when + ": the saved document loads back to another document:\n" + saved);
  }
  if (cli::SaveDocument(std::get<cli::DocumentContent>(reloaded)) != saved) {
    fuzz::Fail(when + ": saving the reloaded document gives another text:\n" + saved);
  }
}

// The script goes through the same reader as a script file, from an in-memory file.
std::unique_ptr<cli::LineSource> ScriptLines(const std::string& script) {
  const int fd = memfd_create("script", MFD_CLOEXEC);
  if (fd < 0) fuzz::Fail("memfd_create failed");
  for (std::size_t done = 0; done < script.size();) {
    const ssize_t written = write(fd, script.data() + done, script.size() - done);
    if (written <= 0) fuzz::Fail("cannot write the in-memory script");
    done += static_cast<std::size_t>(written);
  }
  std::string error;
  auto lines = cli::FileLines("/proc/self/fd/" + std::to_string(fd), error);
  close(fd);  // the reader opened its own descriptor
  if (!lines) fuzz::Fail("cannot open the in-memory script: " + error);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PinModule();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string documentText = in.ConsumeRandomLengthString(kMaxPart);
  const std::string script = in.ConsumeBytesAsString(std::min(in.remaining_bytes(), kMaxPart));

  const cli::LoadedDocument loaded = cli::LoadDocument(documentText, "fuzz.json");
  const cli::DocumentContent* content = std::get_if<cli::DocumentContent>(&loaded);
  if (const auto* bad = std::get_if<cli::DocumentError>(&loaded)) {
    ExpectOneLine(bad->message, "the document error");
    if (!bad->message.starts_with("fuzz.json"))
      fuzz::Fail("the document error names no file: " + bad->message);
    // The script still runs, on the built-in sample (loaded once: parsing is the costly part of a run).
    static const cli::DocumentContent sample = std::get<cli::DocumentContent>(
        cli::LoadDocument(cli::SampleDocumentText(), cli::kSampleDocumentName));
    content = &sample;
  } else {
    ExpectRoundTrip(*content, "as loaded");
  }

  std::ostringstream output;
  const std::unique_ptr<cli::Printer> printer =
      in.remaining_bytes() % 2 == 0 ? cli::MakeTextPrinter(output, {}) : cli::MakeJsonPrinter(output, false);
  cli::RunReport report(printer.get(), "fuzz");
  cli::HostSession session(report);
  if (const auto error = session.Open({sim::DefaultModulePath(), {}, false}, *content)) {
    fuzz::Fail("the module did not start: " + *error);
  }
  report.Attach(session.host().document());
  cli::CommandRunner runner(session.host(), report,
                            [](const std::string& warning) { ExpectOneLine(warning, "a warning"); });
  const std::unique_ptr<cli::LineSource> lines = ScriptLines(script);
  for (int count = 0; count < kMaxLines; ++count) {
    const std::optional<std::string> text = lines->Next();
    std::optional<std::string> error = lines->Problem();
    if (!text && !error) break;
    if (!error) {
      const cli::ParsedLine parsed = cli::ParseCommandLine(*text);
      if (const auto* bad = std::get_if<cli::LineError>(&parsed)) error = bad->message;
      if (const auto* line = std::get_if<cli::CommandLine>(&parsed)) error = runner.Run(*line);
    }
    if (error) {
      ExpectOneLine(lines->Where() + ": " + *error, "a line's error");
      report.Failed(lines->Where() + ": " + *error);
      break;
    }
    if (runner.QuitRequested()) break;
  }
  const std::vector<std::string> warnings = session.Close();
  if (!warnings.empty()) fuzz::Fail("after Shutdown: " + warnings.front());
  ExpectEscaped(report.Html(), "the report");
  std::vector<cli::PictureArt> arts;
  if (cli::PictureArts(session.host().document(), {}, arts)) fuzz::Fail("the picture has no arts to draw");
  ExpectEscaped(cli::PictureSvg(arts), "the picture");
  // A document the script did not change was checked above.
  if (const cli::DocumentContent edited = cli::CaptureDocument(session.host().document());
      edited != *content) {
    ExpectRoundTrip(edited, "after the script");
  }
  return 0;
}
