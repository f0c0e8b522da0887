// A JavaScript program in place of a command file: `selvane-host FILE.js` runs it
// against the module in the simulated host, with the globals of docs/scripting.md.
#pragma once

#include <string_view>

#include "cli/documents/document_content.h"
#include "cli/invocation/arguments.h"
#include "cli/io/output.h"

namespace cli {

// A script path is run as a program when it ends in ".js" (any letter case).
bool IsScriptProgram(std::string_view path);

// Starts the module on the document, runs the program, shuts the module down and saves the
// document when asked to and the program succeeded. Returns the program's exit status: a program
// that failed or was interrupted, or whose output could not be written, saves nothing.
int RunScriptProgram(const Options& options, const DocumentContent& document, StandardOutput& output);

}  // namespace cli
