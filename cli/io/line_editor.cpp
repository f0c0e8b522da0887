// The prompt with line editing, as a shell's: Ctrl-C clears the line being typed, Tab completes, and
// the history is kept between runs. Built when libedit is there.
#include "cli/io/line_editor.h"

#include <histedit.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string_view>

#include "cli/io/completion.h"
#include "cli/io/interruption.h"
#include "sim/system_path.h"

namespace cli {
namespace {

constexpr const char* kPrompt = "selvane> ";
constexpr int kHistoryLines = 1000;
// What the reader hands the editor for a Ctrl-C: the terminal turns the key into a signal, so the
// character itself never arrives.
constexpr wchar_t kInterruptKey = L'\x03';

class EditorSource final : public LineSource {
 public:
  EditorSource(PromptNames names, std::optional<std::string> historyFile)
      : names_(std::move(names)), historyFile_(std::move(historyFile)) {
    // Multibyte input (an art named "Κύκλος") is read in the user's encoding.
    std::setlocale(LC_CTYPE, "");
    history_ = history_init();
    history(history_, &event_, H_SETSIZE, kHistoryLines);
    history(history_, &event_, H_SETUNIQUE, 1);
    if (historyFile_) history(history_, &event_, H_LOAD, historyFile_->c_str());

    editor_ = el_init("selvane-host", stdin, stdout, stderr);
    el_set(editor_, EL_CLIENTDATA, this);
    el_set(editor_, EL_EDITOR, "emacs");
    el_set(editor_, EL_SIGNAL, 0);  // Ctrl-C is this program's to handle
    el_set(editor_, EL_PROMPT, &EditorSource::Prompt);
    el_set(editor_, EL_HIST, history, history_);
    el_set(editor_, EL_GETCFN, &EditorSource::ReadCharacter);
    // The wide form keeps the names as given; the narrow one copies them and never frees the copies.
    el_wset(editor_, EL_ADDFN, L"selvane-interrupt", L"Clear the line; on an empty line twice, end",
            &EditorSource::OnInterrupt);
    el_wset(editor_, EL_ADDFN, L"selvane-complete", L"Complete a command or art name",
            &EditorSource::OnComplete);
    el_set(editor_, EL_BIND, "^C", "selvane-interrupt", nullptr);
    el_set(editor_, EL_BIND, "^I", "selvane-complete", nullptr);
  }

  ~EditorSource() override {
    el_end(editor_);
    SaveHistory();
    history_end(history_);
  }
  EditorSource(const EditorSource&) = delete;
  EditorSource& operator=(const EditorSource&) = delete;

  std::optional<std::string> Next() override {
    // A Ctrl-C while the last command ran came too late to clear anything.
    ForgetInterrupt();
    int count = 0;
    const char* read = el_gets(editor_, &count);
    if (ending_ || read == nullptr || count <= 0) {
      // The shell's prompt that follows starts on a line of its own.
      std::fputs("\n", stdout);
      std::fflush(stdout);
      if (ending_) NoteInterrupt();
      return std::nullopt;
    }
    std::string line(read, static_cast<std::size_t>(count));
    if (line.ends_with('\n')) line.pop_back();
    if (const std::size_t end = line.find_last_not_of(" \t"); end != std::string::npos)
      history(history_, &event_, H_ENTER, line.substr(0, end + 1).c_str());
    ++number_;
    return line;
  }
  std::string Where() const override { return "line " + std::to_string(number_); }
  bool Interactive() const override { return true; }

 private:
  static EditorSource& Of(EditLine* editor) {
    void* self = nullptr;
    el_get(editor, EL_CLIENTDATA, &self);
    return *static_cast<EditorSource*>(self);
  }

  static char* Prompt(EditLine*) { return const_cast<char*>(kPrompt); }

  // One character from the terminal, decoded in the user's encoding. A read that Ctrl-C interrupted
  // hands the editor the interrupt key, which it is bound to act on; a key typed since the last
  // Ctrl-C means the next one is no longer a second one in a row.
  static int ReadCharacter(EditLine* editor, wchar_t* character) {
    EditorSource& self = Of(editor);
    while (true) {
      if (Interrupted()) {
        *character = kInterruptKey;
        return 1;
      }
      char byte = 0;
      const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return got == 0 ? 0 : -1;
      wchar_t decoded = 0;
      const std::size_t used = std::mbrtowc(&decoded, &byte, 1, &self.decoding_);
      if (used == static_cast<std::size_t>(-2)) continue;  // more bytes of one character to come
      if (used == static_cast<std::size_t>(-1)) {
        self.decoding_ = {};
        decoded = static_cast<unsigned char>(byte);
      }
      if (decoded != kInterruptKey) self.emptyInterrupts_ = 0;
      *character = decoded;
      return 1;
    }
  }

  // Ctrl-C: the line typed so far is dropped and a new prompt given, and the session goes on; on an
  // empty line a second time in a row, the session ends as an interrupted one.
  static unsigned char OnInterrupt(EditLine* editor, int) {
    EditorSource& self = Of(editor);
    ForgetInterrupt();
    const LineInfo* line = el_line(editor);
    if (line->buffer == line->lastchar && ++self.emptyInterrupts_ >= 2) {
      self.ending_ = true;
      return CC_EOF;
    }
    el_cursor(editor, static_cast<int>(line->lastchar - line->cursor));
    line = el_line(editor);
    el_deletestr(editor, static_cast<int>(CharacterCount(std::string_view(line->buffer, line->lastchar))));
    std::fputs("^C\n", stdout);
    std::fflush(stdout);
    return CC_REDISPLAY;
  }

  static unsigned char OnComplete(EditLine* editor, int) {
    EditorSource& self = Of(editor);
    const LineInfo* line = el_line(editor);
    const CompletionNames names{self.names_.commands,
                                self.names_.arts ? self.names_.arts() : std::vector<std::string>{}};
    const std::string_view before(line->buffer, static_cast<std::size_t>(line->cursor - line->buffer));
    const Completion completion = Complete(before, names);
    if (!completion.choices.empty()) {
      std::string shown;
      for (const std::string& choice : completion.choices)
        shown += (shown.empty() ? "\n" : "  ") + QuotedName(choice);
      shown += '\n';
      std::fputs(shown.c_str(), stdout);
      std::fflush(stdout);
      return CC_REDISPLAY;
    }
    if (completion.text.empty()) return CC_REFRESH_BEEP;
    el_deletestr(editor,
                 static_cast<int>(CharacterCount(before.substr(before.size() - completion.replaced))));
    el_insertstr(editor, completion.text.c_str());
    return CC_REFRESH;
  }

  // The editor counts characters, not bytes.
  static std::size_t CharacterCount(std::string_view text) {
    std::mbstate_t state{};
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
      const std::size_t used = std::mbrlen(text.data() + at, text.size() - at, &state);
      if (used == 0 || used > text.size() - at) {
        state = {};
        ++at;
      } else {
        at += used;
      }
    }
    return count;
  }

  // Kept for the next run, readable by the user alone; a failure costs only the history.
  void SaveHistory() {
    if (!historyFile_) return;
    std::error_code ignored;
    const std::filesystem::path file = sim::SystemPath(*historyFile_);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    const mode_t mask = ::umask(077);
    history(history_, &event_, H_SAVE, historyFile_->c_str());
    ::umask(mask);
  }

  PromptNames names_;
  std::optional<std::string> historyFile_;
  EditLine* editor_ = nullptr;
  History* history_ = nullptr;
  HistEvent event_{};
  std::mbstate_t decoding_{};
  int emptyInterrupts_ = 0;
  bool ending_ = false;
  std::size_t number_ = 0;
};

}  // namespace

std::unique_ptr<LineSource> LineEditor(PromptNames names, std::optional<std::string> historyFile) {
  return std::make_unique<EditorSource>(std::move(names), std::move(historyFile));
}

}  // namespace cli
