/*
 * Lists every suite the host serves, each with its name, version and a function that returns its
 * table. The one list feeds both the registry, when a host's state is built, and ServedSuiteNames,
 * so the two cannot disagree. A suite missing from this list is never registered, whatever its
 * table code serves. The table functions run only during registration, not during static
 * initialization.
 */
#include "host_impl.h"
#include "served_suites.h"

namespace sim {
namespace {

// The table is reached through a function rather than stored as a pointer, so building this array
// creates no suite table. The first registration creates them.
struct HostSuite {
  const char* name;
  int32_t version;
  const void* (*table)();
};

// Row order is the order of registration and of ServedSuiteNames. The last five rows take their
// tables from static members of Document.
const HostSuite kHostSuites[] = {
    {kAccessSuiteName, kAccessSuiteVersion, []() -> const void* { return AccessSuiteTable(); }},
    {kPluginsSuiteName, kPluginsSuiteVersion, []() -> const void* { return PluginsSuiteTable(); }},
    {kNotifierSuiteName, kNotifierSuiteVersion, []() -> const void* { return NotifierSuiteTable(); }},
    {kContextSuiteName, kContextSuiteVersion, []() -> const void* { return ContextSuiteTable(); }},
    {kUserSuiteName, kUserSuiteVersion, []() -> const void* { return UserSuiteTable(); }},
    {kUnicodeStringSuiteName, kUnicodeStringSuiteVersion,
     []() -> const void* { return UnicodeStringSuiteTable(); }},
    {kMenuSuiteName, kMenuSuiteVersion, []() -> const void* { return MenuSuiteTable(); }},
    {kFilePathSuiteName, kFilePathSuiteVersion, []() -> const void* { return FilePathSuiteTable(); }},
    {kFoldersSuiteName, kFoldersSuiteVersion, []() -> const void* { return FoldersSuiteTable(); }},
    {kBlocksSuiteName, kBlocksSuiteVersion, []() -> const void* { return BlocksSuiteTable(); }},
    {kFilterSuiteName, kFilterSuiteVersion, []() -> const void* { return FilterSuiteTable(); }},
    {kLiveEffectSuiteName, kLiveEffectSuiteVersion, []() -> const void* { return LiveEffectSuiteTable(); }},
    {kMdMemorySuiteName, kMdMemorySuiteVersion, []() -> const void* { return MdMemorySuiteTable(); }},
    {kDictionarySuiteName, kDictionarySuiteVersion, []() -> const void* { return DictionarySuiteTable(); }},
    {kPathSuiteName, kPathSuiteVersion, []() -> const void* { return PathSuiteTable(); }},
    {kRealMathSuiteName, kRealMathSuiteVersion, []() -> const void* { return RealMathSuiteTable(); }},
    {kStringFormatUtilsSuiteName, kStringFormatUtilsSuiteVersion,
     []() -> const void* { return StringFormatUtilsSuiteTable(); }},
    // The document's suites, served by sim::Document.
    {kArtSuiteName, kArtSuiteVersion, []() -> const void* { return Document::ArtSuiteTable(); }},
    {kArtStyleSuiteName, kArtStyleSuiteVersion,
     []() -> const void* { return Document::ArtStyleSuiteTable(); }},
    {kArtStyleParserSuiteName, kArtStyleParserSuiteVersion,
     []() -> const void* { return Document::ArtStyleParserSuiteTable(); }},
    {kMatchingArtSuiteName, kMatchingArtSuiteVersion,
     []() -> const void* { return Document::MatchingArtSuiteTable(); }},
    {kDocumentSuiteName, kDocumentSuiteVersion,
     []() -> const void* { return Document::DocumentSuiteTable(); }},
};

}  // namespace

// Names only, in row order, as a fresh vector on each call.
std::vector<std::string> ServedSuiteNames() {
  std::vector<std::string> names;
  for (const auto& suite : kHostSuites) names.emplace_back(suite.name);
  return names;
}

// Each host's Impl calls this once, so every host registers all rows again, each with the table
// its function returns.
void RegisterHostSuites(SuiteRegistry& registry) {
  for (const auto& suite : kHostSuites) registry.Register(suite.name, suite.version, suite.table());
}

}  // namespace sim
