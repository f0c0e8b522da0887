#include "scripting/style_clipboard.h"

#include "frame/suites.h"
#include "support/style_parser.h"

void StyleClipboard::Release() {
  ai::StyleParser(parser_).Reset();
  parser_ = nullptr;
  style_ = nullptr;
}

void StyleClipboard::Copy(ArtHandle art) {
  // A failed read leaves the style copied before, as if that one were copied again.
  ArtStyleHandle style = style_;
  gArtStyle->ArtStyleOf(art, &style);
  HostError made = 0;
  ai::StyleParser parser = ai::StyleParser::Create(&made);
  const HostError loaded = gArtStyleParser->LoadStyleIntoParser(parser.Get(), style);
  if (style == nullptr || loaded != 0) {
    // Nothing was copied, or the style copied before is gone on the host's side.
    return;
  }
  ai::StyleParser(parser_).Reset();
  style_ = style;
  parser_ = parser.Release();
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
