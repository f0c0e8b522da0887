/*
 * Hands out the tables of suites the module may acquire but whose slots this file serves none of.
 * Each getter returns a single table made by LoudTable for that suite's name and kept for the rest
 * of the program.
 */
#include "loud_slots.h"
#include "served_suites.h"

namespace sim {
namespace {

// Each name is a named array rather than a string literal, because only an object with linkage,
// not a literal, can be the template argument of Loud.
constexpr char kFilePath[] = kFilePathSuiteName;
constexpr char kFolders[] = kFoldersSuiteName;
constexpr char kBlocks[] = kBlocksSuiteName;
constexpr char kFilter[] = kFilterSuiteName;
constexpr char kLiveEffect[] = kLiveEffectSuiteName;
constexpr char kMdMemory[] = kMdMemorySuiteName;
constexpr char kDictionary[] = kDictionarySuiteName;
constexpr char kPath[] = kPathSuiteName;
constexpr char kRealMath[] = kRealMathSuiteName;
constexpr char kStringFormatUtils[] = kStringFormatUtilsSuiteName;

// Each distinct name array is its own instantiation, so each suite gets its own static table,
// built once on the first request.
template <const char* Suite>
const AcquiredOnlyTable* Loud() {
  static const AcquiredOnlyTable table = LoudTable<AcquiredOnlyTable, Suite>();
  return &table;
}

}  // namespace

const AcquiredOnlyTable* FilePathSuiteTable() { return Loud<kFilePath>(); }
const AcquiredOnlyTable* FoldersSuiteTable() { return Loud<kFolders>(); }
const AcquiredOnlyTable* BlocksSuiteTable() { return Loud<kBlocks>(); }
const AcquiredOnlyTable* FilterSuiteTable() { return Loud<kFilter>(); }
const AcquiredOnlyTable* LiveEffectSuiteTable() { return Loud<kLiveEffect>(); }
const AcquiredOnlyTable* MdMemorySuiteTable() { return Loud<kMdMemory>(); }
const AcquiredOnlyTable* DictionarySuiteTable() { return Loud<kDictionary>(); }
const AcquiredOnlyTable* PathSuiteTable() { return Loud<kPath>(); }
const AcquiredOnlyTable* RealMathSuiteTable() { return Loud<kRealMath>(); }
const AcquiredOnlyTable* StringFormatUtilsSuiteTable() { return Loud<kStringFormatUtils>(); }

}  // namespace sim
