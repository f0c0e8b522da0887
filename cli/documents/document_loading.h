// Reads a document from its JSON text (docs/document-format.md).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "cli/documents/document_content.h"

namespace cli {

// Limits that keep a hostile or mistaken file from exhausting memory; docs/document-format.md names them.
inline constexpr std::size_t kMaxDocumentBytes = std::size_t{128} << 20;
inline constexpr std::size_t kMaxDocumentDepth = 64;  // nested lists and objects

struct DocumentError {
  std::string message;  // "<source>: <JSON pointer or line:column>: <what is wrong>"
};

using LoadedDocument = std::variant<DocumentContent, DocumentError>;

// Checks everything before returning: a document either loads whole or not at all.
LoadedDocument LoadDocument(std::string_view text, std::string_view source);
LoadedDocument LoadDocumentFile(const std::string& path);

// The document used when none is given; the same text as examples/sample.json.
std::string_view SampleDocumentText();
inline constexpr std::string_view kSampleDocumentName = "<built-in sample>";

}  // namespace cli
