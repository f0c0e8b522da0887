// The suites the module asks of the host, and the module-wide pointers they land in.
#pragma once

#include <cstdint>

#include "frame/host_interface.h"

struct ImportSuite {
  const char* name;     // null marks a terminator row
  int32_t version;      // in a terminator row: 0 or kOptionalMarker
  const void** target;  // module-wide pointer to fill; a null target skips the row
};

inline constexpr int32_t kOptionalMarker = 0x4F505453;  // 'OPTS'
inline constexpr int kBaseSuiteCount = 7;
inline constexpr int kPluginSuiteCount = 15;

// The frame's own suites: a fixed count, no terminator.
extern const ImportSuite kBaseSuites[kBaseSuiteCount];
// This plug-in's suites, ended by a terminator row; optional rows would follow an 'OPTS' terminator.
extern const ImportSuite kPluginSuites[kPluginSuiteCount + 1];

// Copied from every message header before anything else runs.
extern const BasicTable* gBasic;
extern uint16_t gSuiteUseCount;

// Null unless the suite is held.
extern const AccessSuite* gAccess;
extern const PluginsSuite* gPlugins;
extern const NotifierSuite* gNotifier;
extern const ContextSuite* gContext;
extern const UserSuite* gUser;
extern const AcquiredOnlySuite* gFilePath;
extern const AcquiredOnlySuite* gFolders;
extern const MenuSuite* gMenu;
extern const UnicodeStringSuite* gUnicodeString;
extern const AcquiredOnlySuite* gBlocks;
extern const AcquiredOnlySuite* gFilter;
extern const AcquiredOnlySuite* gLiveEffect;
extern const AcquiredOnlySuite* gMdMemory;
extern const AcquiredOnlySuite* gDictionary;
extern const MatchingArtSuite* gMatchingArt;
extern const AcquiredOnlySuite* gPath;
extern const AcquiredOnlySuite* gRealMath;
extern const ArtSuite* gArt;
extern const AcquiredOnlySuite* gStringFormatUtils;
extern const ArtStyleSuite* gArtStyle;
extern const ArtStyleParserSuite* gArtStyleParser;
extern const DocumentSuite* gDocument;

// Acquires both tables on construction and releases them, in the same order, on destruction.
// Nested sets share one acquisition through gSuiteUseCount; only the last one releases.
class SuiteSet {
 public:
  SuiteSet();  // never throws for a missing suite: the host's code is kept in Error()
  ~SuiteSet();
  SuiteSet(const SuiteSet&) = delete;
  SuiteSet& operator=(const SuiteSet&) = delete;

  HostError Error() const { return error; }
  // The owner calls it right after construction, whatever Error() says, so that destroying a
  // failed set gives back exactly the rows acquired before the failure.
  void ResetUseCount();
  void AcquireMissingOptional();
  uint16_t RequiredCount() const { return requiredCount; }
  uint16_t OptionalCount() const { return optionalCount; }

 private:
  HostError error = 0;
  uint16_t optionalCount = 0;
  uint16_t requiredCount = 0;
  uint16_t optionalAcquired = 0;
};
