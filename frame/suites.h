// The suites the module asks of the host, and the module-wide pointers they land in.
#pragma once

#include <cstdint>

#include "frame/host_interface.h"

struct ImportSuite {
  const char* name;       // null marks a terminator row
  int32_t version;        // in a terminator row: 0 or kOptionalMarker
  const void** target;    // module-wide pointer to fill; a null target skips the row
};

inline constexpr int32_t kOptionalMarker = 0x4F505453;  // 'OPTS'
inline constexpr int kBaseSuiteCount = 7;

extern const ImportSuite kBaseSuites[kBaseSuiteCount];
extern const ImportSuite kPluginSuites[];  // 15 rows and a terminator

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
class SuiteSet {
 public:
  SuiteSet();
  ~SuiteSet();
  SuiteSet(const SuiteSet&) = delete;
  SuiteSet& operator=(const SuiteSet&) = delete;

  HostError Error() const { return error; }
  void ResetUseCount();
  void AcquireMissingOptional();

 private:
  HostError error = 0;
  uint16_t optionalCount = 0;
  uint16_t requiredCount = 0;
  uint16_t optionalAcquired = 0;
};
