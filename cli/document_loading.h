// Reads a document from its JSON text (docs/document-format.md).
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "cli/document_content.h"

namespace cli {

struct DocumentError {
  std::string message;  // "<source>: <JSON pointer or line:column>: <what is wrong>"
};

using LoadedDocument = std::variant<DocumentContent, DocumentError>;

// Checks everything before returning: a document either loads whole or not at all.
LoadedDocument LoadDocument(std::string_view text, std::string_view source);
LoadedDocument LoadDocumentFile(const std::string& path);

// The document used when none is given; the same text as cli/sample_document.json.
std::string_view SampleDocumentText();
inline constexpr std::string_view kSampleDocumentName = "<built-in sample>";

}  // namespace cli
