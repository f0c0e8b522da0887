/*
 * Runs one script message through the simulated host and compares what happened with the model's
 * prediction. Send snapshots every live art's style handle and value, plus the selection and the
 * key art, and asks Expect for the outcome. It then sends the message and checks the result code,
 * the output text, every art against the snapshot, and the counts of live host strings and style
 * parsers. The clipboard model advances with AfterCopy at the end, and only for dispatched
 * messages. Printable escapes texts for the failure messages.
 */
#include "script_checker.h"

#include <cstdio>
#include <vector>

#include "fuzz_failure.h"

namespace fuzz {
namespace {

struct ArtState {
  ArtHandle art = nullptr;
  ArtStyleHandle style = nullptr;
  sim::StyleValue value;
};

// Both snapshots in Send are read with the same removed flags, so they have equal length and their
// entries line up by index.
struct Snapshot {
  std::vector<ArtState> arts;  // live arts only
  std::vector<ArtHandle> selection;
  ArtHandle key = nullptr;
};

Snapshot Take(const GeneratedDocument& generated, sim::Document& document) {
  Snapshot snapshot;
  for (const GeneratedArt& art : generated.arts) {
    if (!art.removed) {
      snapshot.arts.push_back({art.handle, document.StyleHandleOf(art.handle), document.StyleOf(art.handle)});
    }
  }
  snapshot.selection = document.Selection();
  snapshot.key = document.KeyArt();
  return snapshot;
}

// Compares only pre, paints, post and contents; name, unnamed and focus are ignored, as kValue
// requires.
bool SameLists(const sim::StyleValue& a, const sim::StyleValue& b) {
  return a.pre == b.pre && a.paints == b.paints && a.post == b.post && a.contents == b.contents;
}

// `a` is taken by value so its focus fields can be overwritten with b's before the full
// comparison.
bool SameExceptFocus(sim::StyleValue a, const sim::StyleValue& b) {
  a.focusFill = b.focusFill;
  a.focusStroke = b.focusStroke;
  return a == b;
}

}  // namespace

// Only the first 200 bytes are shown. Bytes outside 0x20..0x7E and the backslash become \xNN, so
// an escape in the output is never ambiguous. Example: "a\tb" prints as "a\x09b". Longer texts get
// a suffix with their full byte count.
std::string Printable(const std::string& text) {
  std::string printable;
  for (const char c : text.substr(0, 200)) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F && c != '\\') {
      printable += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
      printable += escaped;
    }
  }
  return text.size() > 200 ? printable + "... (" + std::to_string(text.size()) + " bytes)" : printable;
}

void ScriptChecker::Send(const std::string& rawSelector, const std::string& argument, ArtHandle art,
                         const std::optional<std::string>& initialOutput, bool dispatched) {
  // The selector travels as a C text: the module sees it up to the first NUL.
  const std::string selector = rawSelector.c_str();
  sim::Document& document = host_.document();
  // A missing initial output becomes an empty text in the case handed to the model.
  const ScriptCase message{selector, argument, art, initialOutput.value_or("")};
  const Snapshot before = Take(generated_, document);
  Expectation expected = Expect(message, generated_, document, clipboard_);
  // An undispatched message replaces the model's prediction with a default expectation whose
  // output is the initial output.
  if (!dispatched) {
    expected = Expectation{};
    expected.output = message.initialOutput;
  }

  const GeneratedArt* target = generated_.Find(art);
  // The target may be null or already removed; the description names it either way.
  const std::string what =
      "script \"" + Printable(selector) + "\" argument \"" + Printable(argument) + "\" on " +
      (target ? target->artDescription.name + (target->removed ? " (removed)" : "") : "null art");
  auto fail = [&](const std::string& problem, const std::string& detail = "") {
    Fail(what + ": " + problem + (detail.empty() ? "" : "\n" + detail));
  };

  // Cleared first, so the calls inspected below are this message's only.
  host_.log().Clear();
  sim::ScriptResult result;
  try {
    result = host_.Script(selector.c_str(), art, argument, initialOutput);
  } catch (...) {
    fail("an exception left PluginMain");
  }

  // ---- result code: only what the message may answer, never a code the module invented
  if (!dispatched) {
    if (result.code != 0) fail("answered " + std::to_string(result.code) + " without a plug-in to run it");
    if (!host_.log().Calls().empty())
      fail("called the host without a plug-in to run it: " + sim::FormatCall(host_.log().Calls()[0]));
  } else if (result.code != 0) {
    // In a dispatched message, a nonzero code is accepted only for pasteStyle. It also needs a
    // StyleFromParser or ApplyArtStyle call during this message that returned exactly that code.
    bool fromHost = false;
    for (const sim::HostCall& call : host_.log().Calls()) {
      fromHost |= (call.function == "StyleFromParser" || call.function == "ApplyArtStyle") &&
                  call.result == result.code;
    }
    if (selector != "pasteStyle" || !fromHost) fail("answered code " + std::to_string(result.code));
  }

  // ---- output text
  if (expected.output && result.output != *expected.output) {
    fail("output text",
         "expected \"" + Printable(*expected.output) + "\"\nactual   \"" + Printable(result.output) + "\"");
  }

  // ---- the document: every other art untouched, the target as the model says
  const Snapshot after = Take(generated_, document);
  // Stays null when the target is null or removed, because removed arts are absent from the
  // snapshot.
  ArtStyleHandle targetStyle = nullptr;
  for (const ArtState& state : before.arts) {
    if (state.art == art) targetStyle = state.style;
  }
  // No message may change the selection or the key art.
  if (after.selection != before.selection || after.key != before.key)
    fail("the selection or key object changed");
  for (size_t i = 0; i < before.arts.size(); ++i) {
    const ArtState& was = before.arts[i];
    const ArtState& now = after.arts[i];
    const std::string detail =
        "before:\n" + sim::Describe(was.value) + "\nafter:\n" + sim::Describe(now.value);
    const bool untouched = was.style == now.style && was.value == now.value;
    // Covers every art other than the target, and every art including the target when the message
    // was not dispatched.
    if (was.art != art || !dispatched) {
      // Arts that share the target's style share its focus too: the focus lives on the style.
      const bool sharesFocus = dispatched && expected.style == Expectation::Style::kFocusOnly &&
                               was.style == targetStyle && now.style == was.style &&
                               SameExceptFocus(now.value, was.value);
      // Only a focus change on an art using the target's style handle is excused; anything else
      // must leave style and value as they were.
      if (!untouched && !sharesFocus) {
        fail("changed an art it was not sent to (" + document.NameOf(was.art) + ")", detail);
      }
      continue;
    }
    const std::string expectedText = "\nexpected:\n" + sim::Describe(expected.value);
    // kValue compares only the lists, kWhole the entire value including name and focus, and
    // kAnything checks nothing.
    switch (expected.style) {
      case Expectation::Style::kUntouched:
        if (!untouched) fail("changed an appearance it had to leave alone", detail);
        break;
      case Expectation::Style::kValue:
        if (!SameLists(now.value, expected.value)) fail("wrong appearance", detail + expectedText);
        break;
      case Expectation::Style::kWhole:
        if (now.value != expected.value) fail("wrong appearance", detail + expectedText);
        break;
      case Expectation::Style::kFocusOnly: {
        // The kind of the paint at focusIndex decides which focus field must now equal focusIndex.
        // The style handle must stay the same and nothing but focus may change.
        const bool fill = was.value.paints[expected.focusIndex].isFill;
        const int32_t focus = fill ? now.value.focusFill : now.value.focusStroke;
        if (was.style != now.style || !SameExceptFocus(now.value, was.value) ||
            focus != expected.focusIndex) {
          fail("focus on paint " + std::to_string(expected.focusIndex) + " did more or less than that",
               detail);
        }
        break;
      }
      case Expectation::Style::kAnything:
        break;
    }
  }

  // ---- nothing borrowed is kept past the message, apart from the clipboard's one parser
  if (host_.state().LiveStrings() != 0)
    fail(std::to_string(host_.state().LiveStrings()) + " host string(s) left after the message");
  // One parser is allowed to survive: the one the clipboard may keep.
  if (document.LiveParsers() > 1)
    fail(std::to_string(document.LiveParsers()) + " style parsers left after the message");

  // Updated last, from the document as the message left it; undispatched messages leave the
  // clipboard model as it was.
  if (dispatched) {
    clipboard_ = AfterCopy(message, generated_, document, clipboard_);
  }
}

}  // namespace fuzz
