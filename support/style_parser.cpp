/*
 * Owns at most one host style-parser handle: Create asks the host for one, Release hands it off
 * and nulls the field, and Reset disposes it, so destruction and move assignment both end in
 * Reset.
 */
#include "support/style_parser.h"

#include "frame/suites.h"
#include "frame/borrowed_suite.h"

namespace ai {

StyleParser& StyleParser::operator=(StyleParser&& other) noexcept {
  // Without this check a self-move would dispose the parser and then keep a null handle.
  if (this != &other) {
    Reset();
    parser_ = other.Release();
  }
  return *this;
}

StyleParser StyleParser::Create(HostError* result) {
  StyleParserHandle parser = nullptr;
  *result = gArtStyleParser->CreateStyleParser(&parser);
  return StyleParser(parser);
}

StyleParserHandle StyleParser::Release() noexcept {
  const StyleParserHandle parser = parser_;
  parser_ = nullptr;
  return parser;
}

void StyleParser::Reset() noexcept {
  const StyleParserHandle parser = Release();
  if (parser == nullptr) {
    return;
  }
  const BorrowedSuite<ArtStyleParserSuite> suite(gBasic, kArtStyleParserSuiteName,
                                                 kArtStyleParserSuiteVersion, gArtStyleParser);
  if (suite) {
    suite->DisposeStyleParser(parser);
  }
}

}  // namespace ai
