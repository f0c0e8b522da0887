/*
 * Defines the module-wide suite pointers and the two import tables that say which host suite fills
 * each of them. Every pointer starts null. Each row pairs a suite name and version with the
 * address of one of these pointers, so the host writes a suite straight into its global.
 * kBaseSuites lists the frame's seven suites by count, with no terminator. kPluginSuites lists the
 * plug-in's fifteen suites and ends with a null-name row.
 */
#include "frame/suites.h"

const BasicTable* gBasic = nullptr;
// Zero at load, before any SuiteSet has counted itself.
uint16_t gSuiteUseCount = 0;

const AccessSuite* gAccess = nullptr;
const PluginsSuite* gPlugins = nullptr;
const NotifierSuite* gNotifier = nullptr;
const ContextSuite* gContext = nullptr;
const UserSuite* gUser = nullptr;
// Several suites share the AcquiredOnlySuite type, but each has its own row and its own pointer.
const AcquiredOnlySuite* gFilePath = nullptr;
const AcquiredOnlySuite* gFolders = nullptr;
const MenuSuite* gMenu = nullptr;
const UnicodeStringSuite* gUnicodeString = nullptr;
const AcquiredOnlySuite* gBlocks = nullptr;
const AcquiredOnlySuite* gFilter = nullptr;
const AcquiredOnlySuite* gLiveEffect = nullptr;
const AcquiredOnlySuite* gMdMemory = nullptr;
const AcquiredOnlySuite* gDictionary = nullptr;
const MatchingArtSuite* gMatchingArt = nullptr;
const AcquiredOnlySuite* gPath = nullptr;
const AcquiredOnlySuite* gRealMath = nullptr;
const ArtSuite* gArt = nullptr;
const AcquiredOnlySuite* gStringFormatUtils = nullptr;
const ArtStyleSuite* gArtStyle = nullptr;
const ArtStyleParserSuite* gArtStyleParser = nullptr;
const DocumentSuite* gDocument = nullptr;

namespace {

// The host fills a suite pointer through a generic table address.
template <typename Suite>
const void** Slot(const Suite** pointer) {
  // The template accepts only the address of a suite pointer, and the cast drops the suite type so
  // that one field type serves every row.
  return reinterpret_cast<const void**>(pointer);
}

}  // namespace

// The array holds exactly seven rows. An eighth row fails to compile until kBaseSuiteCount is
// raised, while a missing row would be zero-filled into a null-name row.
const ImportSuite kBaseSuites[kBaseSuiteCount] = {
    {kAccessSuiteName, kAccessSuiteVersion, Slot(&gAccess)},
    {kPluginsSuiteName, kPluginsSuiteVersion, Slot(&gPlugins)},
    {kNotifierSuiteName, kNotifierSuiteVersion, Slot(&gNotifier)},
    {kContextSuiteName, kContextSuiteVersion, Slot(&gContext)},
    {kUserSuiteName, kUserSuiteVersion, Slot(&gUser)},
    {kFilePathSuiteName, kFilePathSuiteVersion, Slot(&gFilePath)},
    {kFoldersSuiteName, kFoldersSuiteVersion, Slot(&gFolders)},
};

// Sixteen slots hold fifteen suites plus the terminator. A terminator version of 0 means no
// optional rows follow, and a new suite row also needs kPluginSuiteCount raised.
const ImportSuite kPluginSuites[kPluginSuiteCount + 1] = {
    {kMenuSuiteName, kMenuSuiteVersion, Slot(&gMenu)},
    {kUnicodeStringSuiteName, kUnicodeStringSuiteVersion, Slot(&gUnicodeString)},
    {kBlocksSuiteName, kBlocksSuiteVersion, Slot(&gBlocks)},
    {kFilterSuiteName, kFilterSuiteVersion, Slot(&gFilter)},
    {kLiveEffectSuiteName, kLiveEffectSuiteVersion, Slot(&gLiveEffect)},
    {kMdMemorySuiteName, kMdMemorySuiteVersion, Slot(&gMdMemory)},
    {kDictionarySuiteName, kDictionarySuiteVersion, Slot(&gDictionary)},
    {kMatchingArtSuiteName, kMatchingArtSuiteVersion, Slot(&gMatchingArt)},
    {kPathSuiteName, kPathSuiteVersion, Slot(&gPath)},
    {kRealMathSuiteName, kRealMathSuiteVersion, Slot(&gRealMath)},
    {kArtSuiteName, kArtSuiteVersion, Slot(&gArt)},
    {kStringFormatUtilsSuiteName, kStringFormatUtilsSuiteVersion, Slot(&gStringFormatUtils)},
    {kArtStyleSuiteName, kArtStyleSuiteVersion, Slot(&gArtStyle)},
    {kArtStyleParserSuiteName, kArtStyleParserSuiteVersion, Slot(&gArtStyleParser)},
    {kDocumentSuiteName, kDocumentSuiteVersion, Slot(&gDocument)},
    {nullptr, 0, nullptr},
};
