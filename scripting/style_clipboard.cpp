#include "scripting/style_clipboard.h"

#include "frame/suites.h"

void ReleaseCopiedParser(StyleParserHandle* copiedParser) {
  if (*copiedParser != nullptr && gArtStyleParser != nullptr) {
    gArtStyleParser->DisposeStyleParser(*copiedParser);
  }
  *copiedParser = nullptr;
}

void CopyStyleOf(ArtHandle art, ArtStyleHandle* copiedStyle, StyleParserHandle* copiedParser) {
  ReleaseCopiedParser(copiedParser);
  *copiedStyle = nullptr;
  gArtStyle->ArtStyleOf(art, copiedStyle);
  gArtStyleParser->CreateStyleParser(copiedParser);
  gArtStyleParser->LoadStyleIntoParser(*copiedParser, *copiedStyle);
}

HostError PasteStyleTo(ArtHandle art, ArtStyleHandle copiedStyle, StyleParserHandle copiedParser) {
  if (copiedStyle != nullptr && gArtStyle->StyleIsUsable(copiedStyle) != 0) {
    gArtStyle->ApplyArtStyle(art, copiedStyle);
    return 0;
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
