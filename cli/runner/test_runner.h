// `selvane-host test [PATH...]`: runs a suite of .js test programs in one process, each on a fresh
// host with a fresh copy of its document, prints one line per program and a closing count, and writes
// a JUnit XML report when asked to.
#pragma once

#include "cli/documents/document_content.h"
#include "cli/invocation/arguments.h"
#include "cli/io/output.h"

namespace cli {

// `document` serves the programs that have no document of their own (--document, or the sample).
// Returns the run's exit status: 0 only when every program passed or was skipped.
int RunTests(const Options& options, const DocumentContent& document, StandardOutput& output);

}  // namespace cli
