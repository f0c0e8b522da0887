#include "scripting/style_clipboard.h"

#include "frame/suites.h"
#include "support/style_parser.h"

void StyleClipboard::Release() {
  ai::StyleParser(parser_).Reset();
  parser_ = nullptr;
  style_ = nullptr;
}

void StyleClipboard::Copy(ArtHandle art) {
  // A read that gives no style, by an error or by a null answer alike, leaves the style copied before,
  // as if that one were copied again.
  ArtStyleHandle style = nullptr;
  const bool read = gArtStyle->ArtStyleOf(art, &style) == 0 && style != nullptr;
  if (!read) {
    style = style_;
  }
  HostError made = 0;
  ai::StyleParser parser = ai::StyleParser::Create(&made);
  const HostError loading = gArtStyleParser->LoadStyleIntoParser(parser.Get(), style);
  const bool loaded = made == 0 && parser.Get() != nullptr && loading == 0;
  if (!read && !loaded) {
    // Nothing was copied, or the style copied before is gone on the host's side: its parser still
    // describes it.
    return;
  }
  // A style that was read replaces the clipboard, loaded or not: a paste must never give an older
  // copy. Without a loaded parser it has none; an unloaded one would paste an empty appearance.
  ai::StyleParser(parser_).Reset();
  style_ = style;
  parser_ = loaded ? parser.Release() : nullptr;
}

HostError StyleClipboard::Paste(ArtHandle art) const {
  if (style_ != nullptr && gArtStyle->StyleIsUsable(style_) != 0) {
    return gArtStyle->ApplyArtStyle(art, style_);
  }
  if (parser_ == nullptr) {
    return 0;
  }
  ArtStyleHandle rebuilt = nullptr;
  if (const HostError error = gArtStyleParser->StyleFromParser(parser_, &rebuilt); error != 0) {
    return error;
  }
  return gArtStyle->ApplyArtStyle(art, rebuilt);
}
