// Writes a document in the format that LoadDocument reads back to the same content.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "cli/documents/document_content.h"

namespace cli {

enum class Detail {
  kCompact,  // leaves out every value that is at its default, as in a saved document
  kFull,     // every key, for programs that read the output
};

nlohmann::ordered_json AppearanceToJson(const sim::StyleValue& style, Detail detail);

// Two-space indented JSON text ending in a line feed.
std::string SaveDocument(const DocumentContent& content);

// Text written to a file; returns an error message or the empty text. The file is replaced whole or
// not at all (ReplaceFile).
std::string SaveDocumentFile(const DocumentContent& content, const std::string& path);

// The start of the name of the temporary file a save writes beside `fileName`: the name, cut to a few
// dozen bytes at a character boundary so that the whole fits the system's limit on a name however
// long `fileName` is, in a hidden file that says what it is (".doc.json.saving-").
std::string TemporaryNamePrefix(std::string_view fileName);

// Writes `text` to a new file beside `path`, syncs it and renames it over `path`. On any failure the
// old file is untouched and the new one removed; returns "<path>: cannot write the file: <reason>".
std::string ReplaceFile(const std::string& path, std::string_view text);

}  // namespace cli
