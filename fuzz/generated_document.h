// A document built from fuzzer bytes: a few art objects in a parent tree, a selection and a key
// object, and appearances biased towards the shapes the commands treat specially (no paint, the
// contents-only fill and stroke, effects everywhere, colourless and coloured paints).
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <set>
#include <vector>

#include "sim/document.h"

namespace fuzz {

struct GeneratedArt {
  ArtHandle handle = nullptr;
  sim::ArtDescription artDescription;
  int parent = -1;  // index into the document's arts
  bool removed = false;
};

struct GeneratedDocument {
  std::vector<GeneratedArt> arts;
  std::set<ArtStyleHandle> unusableStyles;  // marked so on the host's side

  // Removes the art and everything inside it; their handles go stale.
  void Remove(sim::Document& document, int index);
  bool IsLive(ArtHandle art) const;
  const GeneratedArt* Find(ArtHandle art) const;  // null for null and unknown handles
};

GeneratedDocument GenerateDocument(FuzzedDataProvider& in, sim::Document& document);
sim::StyleValue GenerateStyle(FuzzedDataProvider& in);

}  // namespace fuzz
