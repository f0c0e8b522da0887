/*
 * Acquires the host suites listed in the base and plug-in import tables, sharing them through a
 * global use count so that only the first set acquires them and only the last one released gives
 * them back. The plug-in table ends in a row with no name. When that row's version is the optional
 * marker, optional rows follow it up to a second such row. Optional suites are taken where missing
 * and never make the set fail.
 */
#include "frame/suites.h"

namespace {

bool IsTerminator(const ImportSuite& row) { return row.name == nullptr; }

HostError AcquireRow(const ImportSuite& row) {
  // A row with no target has nowhere to store the suite, so it is skipped as done.
  if (row.target == nullptr) {
    return 0;
  }
  *row.target = nullptr;  // a refusing host leaves the pointer as we set it
  const HostError result = gBasic->AcquireHostSuite(row.name, row.version, row.target);
  if (result != 0) {
    *row.target = nullptr;
  }
  return result;
}

HostError ReleaseRow(const ImportSuite& row) {
  if (row.target == nullptr || *row.target == nullptr) {
    return 0;
  }
  const HostError result = gBasic->ReleaseHostSuite(row.name, row.version);
  *row.target = nullptr;
  return result;
}

// Walks the base rows, then the plug-in rows up to the terminator; stops at the first failure.
template <typename RowAction>
HostError ForEachRequiredRow(RowAction action) {
  for (const ImportSuite& row : kBaseSuites) {
    if (const HostError result = action(row); result != 0) {
      return result;
    }
  }
  for (const ImportSuite* row = kPluginSuites; !IsTerminator(*row); ++row) {
    if (const HostError result = action(*row); result != 0) {
      return result;
    }
  }
  return 0;
}

const ImportSuite& PluginTerminator() {
  const ImportSuite* row = kPluginSuites;
  while (!IsTerminator(*row)) {
    ++row;
  }
  return *row;
}

bool HasOptionalRows() { return PluginTerminator().version == kOptionalMarker; }

const ImportSuite* FirstOptionalRow() { return &PluginTerminator() + 1; }

HostError AcquireAll() {
  // For example, the first set finds the count at 0, acquires every required row and leaves the
  // count at 1; a second set only raises it to 2.
  if (gSuiteUseCount == 0) {
    if (const HostError result = ForEachRequiredRow(AcquireRow); result != 0) {
      return result;
    }
  }
  ++gSuiteUseCount;
  return 0;
}

}  // namespace

SuiteSet::SuiteSet() {
  error = AcquireAll();
  for (const ImportSuite* row = kPluginSuites; !IsTerminator(*row); ++row) {
    ++requiredCount;
  }
  if (HasOptionalRows()) {
    for (const ImportSuite* row = FirstOptionalRow(); !IsTerminator(*row); ++row) {
      ++optionalCount;
    }
  }
  if (error == 0) {
    AcquireMissingOptional();
  }
}

SuiteSet::~SuiteSet() {
  // The guard keeps a count that is already zero from going below zero.
  if (gSuiteUseCount > 0) {
    --gSuiteUseCount;
  }
  if (gSuiteUseCount != 0) {
    return;
  }
  ForEachRequiredRow(ReleaseRow);
  if (!HasOptionalRows()) {
    return;
  }
  for (const ImportSuite* row = FirstOptionalRow(); optionalAcquired > 0 && !IsTerminator(*row); ++row) {
    if (ReleaseRow(*row) != 0) {
      return;
    }
    --optionalAcquired;
  }
}

void SuiteSet::ResetUseCount() { gSuiteUseCount = 1; }

void SuiteSet::AcquireMissingOptional() {
  if (optionalAcquired == optionalCount) {
    return;
  }
  const ImportSuite* rows = FirstOptionalRow();
  for (uint16_t index = 0; index < optionalCount; ++index) {
    const ImportSuite& row = rows[index];
    // An optional row without a target ends the walk. A failed optional acquisition is not counted
    // and is tried again on the next refresh.
    if (row.target == nullptr) {
      return;
    }
    if (*row.target == nullptr && AcquireRow(row) == 0) {
      ++optionalAcquired;
    }
  }
}
