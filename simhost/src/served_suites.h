// The suite tables the host itself serves.
#pragma once

#include "frame/host_interface.h"
#include "sim/host.h"

namespace sim {

const AccessSuite* AccessSuiteTable();
const PluginsSuite* PluginsSuiteTable();
const NotifierSuite* NotifierSuiteTable();
const ContextSuite* ContextSuiteTable();
const UserSuite* UserSuiteTable();
const UnicodeStringSuite* UnicodeStringSuiteTable();
const MenuSuite* MenuSuiteTable();

// A suite the module acquires but never calls: every slot fails loudly.
struct AcquiredOnlyTable {
  UnusedSlot slots[64];
};
const AcquiredOnlyTable* FilePathSuiteTable();
const AcquiredOnlyTable* FoldersSuiteTable();
const AcquiredOnlyTable* BlocksSuiteTable();
const AcquiredOnlyTable* FilterSuiteTable();
const AcquiredOnlyTable* LiveEffectSuiteTable();
const AcquiredOnlyTable* MdMemorySuiteTable();
const AcquiredOnlyTable* DictionarySuiteTable();
const AcquiredOnlyTable* PathSuiteTable();
const AcquiredOnlyTable* RealMathSuiteTable();
const AcquiredOnlyTable* StringFormatUtilsSuiteTable();

}  // namespace sim
