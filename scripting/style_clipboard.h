// The one-slot style clipboard behind "copyStyle" and "pasteStyle".
#pragma once

#include "frame/host_interface.h"

// Remembers the art's style and a parser loaded with it; a parser from an earlier copy is given back.
void CopyStyleOf(ArtHandle art, ArtStyleHandle* copiedStyle, StyleParserHandle* copiedParser);

// Gives the remembered appearance to the art; a paste that did not take answers the host's code.
HostError PasteStyleTo(ArtHandle art, ArtStyleHandle copiedStyle, StyleParserHandle copiedParser);

// Gives the clipboard's parser back to the host while the parser suite is still held.
void ReleaseCopiedParser(StyleParserHandle* copiedParser);
