#include "scripting/style_clipboard.h"

#include "frame/suites.h"

namespace {

// After an unload the suites are gone but the host may still shut the plug-in down;
// the parser is then given back through a hold of our own.
void DisposeWithoutHeldSuites(StyleParserHandle parser) {
  if (gBasic == nullptr) {
    return;
  }
  const void* table = nullptr;
  if (gBasic->AcquireHostSuite(kArtStyleParserSuiteName, kArtStyleParserSuiteVersion, &table) != 0) {
    return;
  }
  if (table != nullptr) {
    static_cast<const ArtStyleParserSuite*>(table)->DisposeStyleParser(parser);
  }
  gBasic->ReleaseHostSuite(kArtStyleParserSuiteName, kArtStyleParserSuiteVersion);
}

}  // namespace

void ReleaseCopiedParser(StyleParserHandle* copiedParser) {
  if (*copiedParser == nullptr) {
    return;
  }
  if (gArtStyleParser != nullptr) {
    gArtStyleParser->DisposeStyleParser(*copiedParser);
  } else {
    DisposeWithoutHeldSuites(*copiedParser);
  }
  *copiedParser = nullptr;
}

void CopyStyleOf(ArtHandle art, ArtStyleHandle* copiedStyle, StyleParserHandle* copiedParser) {
  // A failed read leaves the style copied before, as if that one were copied again.
  ArtStyleHandle style = *copiedStyle;
  gArtStyle->ArtStyleOf(art, &style);
  StyleParserHandle parser = nullptr;
  gArtStyleParser->CreateStyleParser(&parser);
  const HostError loaded = gArtStyleParser->LoadStyleIntoParser(parser, style);
  if (style == nullptr || loaded != 0) {
    // Nothing was copied, or the style copied before is gone on the host's side: the clipboard keeps
    // what it holds, since an unloaded parser would paste an empty appearance over the target.
    ReleaseCopiedParser(&parser);
    return;
  }
  ReleaseCopiedParser(copiedParser);
  *copiedStyle = style;
  *copiedParser = parser;
}

HostError PasteStyleTo(ArtHandle art, ArtStyleHandle copiedStyle, StyleParserHandle copiedParser) {
  if (copiedStyle != nullptr && gArtStyle->StyleIsUsable(copiedStyle) != 0) {
    return gArtStyle->ApplyArtStyle(art, copiedStyle);
  }
  if (copiedParser == nullptr) {
    return 0;
  }
  ArtStyleHandle rebuilt = nullptr;
  if (const HostError error = gArtStyleParser->StyleFromParser(copiedParser, &rebuilt); error != 0) {
    return error;
  }
  return gArtStyle->ApplyArtStyle(art, rebuilt);
}
