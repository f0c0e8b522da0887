// A document as plain data, between its JSON file and the simulated host's
// sim::Document. Loading validates a file completely into this form before the
// host's document is touched, so a bad file never leaves a half-built document.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/document.h"

namespace cli {

struct ArtContent {
  std::string name;  // unique and non-empty; scripts address the art by it
  int16_t type = 1;
  std::optional<std::string> parent;  // an art listed earlier
  bool layerGroup = false;
  int32_t attributes = 0;  // value 8 = fully selected
  sim::StyleValue appearance;
  bool operator==(const ArtContent&) const = default;
};

struct DocumentContent {
  int16_t colourModel = 0;
  std::vector<ArtContent> arts;  // in creation order
  std::vector<std::string> selection;
  std::optional<std::string> keyObject;
  bool operator==(const DocumentContent&) const = default;
};

// Fills an empty host document; the content must come from LoadDocument or CaptureDocument.
void BuildDocument(const DocumentContent& content, sim::Document& document);

// Reads back the host's document, each art with its current appearance.
DocumentContent CaptureDocument(const sim::Document& document);

}  // namespace cli
