// What a script message must do to the document, worked out from the document as it was before the
// message: the same decisions the module takes (index decoding, the contents-only test, the focused
// paints, default colours), made on plain values. Query texts are computed the same way.
#pragma once

#include <optional>
#include <string>

#include "generated_document.h"
#include "sim/document.h"

namespace fuzz {

// The appearance "copyStyle" remembered, as far as the harness can tell.
struct ClipboardModel {
  enum class State { kEmpty, kHolds };
  State state = State::kEmpty;
  sim::StyleValue value;
  ArtStyleHandle style = nullptr;
};

struct Expectation {
  enum class Style {
    kUntouched,  // same style handle, same value
    kValue,      // a style whose pre/paint/post lists and contents equal `value`
    kWhole,      // a style equal to `value` in every field
    kFocusOnly,  // same style handle; only the focus of the paint `focusIndex` changed
    kAnything,   // the harness cannot tell
  };
  Style style = Style::kUntouched;
  sim::StyleValue value;
  int focusIndex = -1;
  std::optional<std::string> output;  // the output text, when the harness can tell
};

struct ScriptCase {
  const std::string& selector;
  const std::string& argument;
  ArtHandle art;
  std::string initialOutput;  // "" for a null output string
};

Expectation Expect(const ScriptCase& message, const GeneratedDocument& generated, sim::Document& document,
                   const ClipboardModel& clipboard);

// What the clipboard holds after the message.
ClipboardModel AfterCopy(const ScriptCase& message, const GeneratedDocument& generated,
                         sim::Document& document, const ClipboardModel& before);

// Pieces of the model, also used on their own.
std::optional<int32_t> ResolveIndex(const std::string& argument, int32_t paintCount);
bool IsContentsOnly(const sim::StyleValue& style, int16_t artType);
std::string StyleText(const sim::StyleValue& style, bool contentsOnly);
int32_t KeyObjectPosition(const GeneratedDocument& generated, sim::Document& document);

}  // namespace fuzz
