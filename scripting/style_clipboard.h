// The one-slot style clipboard behind "copyStyle" and "pasteStyle".
#pragma once

#include "frame/host_interface.h"

// Remembers an art's style and a parser loaded with it, so that a paste still works once the host no
// longer lets the style itself be applied. A plain value: the plug-in object owns it and gives the
// parser back with Release() while the parser suite is still held; a reload's rebinding copies it as
// it is, so it disposes of nothing on its own.
class StyleClipboard {
 public:
  // A copy that reads the art's style replaces what the clipboard holds, with a parser only when one
  // could be made and loaded with that style: a paste then gives the style while the host lets it be
  // applied, and otherwise changes nothing. A copy that reads no style copies the earlier style again,
  // and keeps the clipboard as it is when that one can no longer be loaded. A parser from an earlier
  // copy is given back when the clipboard lets it go.
  void Copy(ArtHandle art);

  // Gives the remembered appearance to the art; a paste that did not take answers the host's code.
  HostError Paste(ArtHandle art) const;

  // Gives the parser back to the host and forgets the style.
  void Release();

 private:
  friend struct PluginInspector;  // test access to the two handles

  ArtStyleHandle style_ = nullptr;      // the style at the last "copyStyle"
  StyleParserHandle parser_ = nullptr;  // loaded with style_; ours to dispose of
};
