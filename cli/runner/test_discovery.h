// Which programs a test run runs: each PATH given is a program or a folder, whose *.test.js files
// (in its sub-folders too) run in the order of their paths.
#pragma once

#include <string>
#include <vector>

namespace cli {

// A test program's own document: the file beside it of the same name with ".json" for ".js"
// (`clipboard.test.js` -> `clipboard.test.json`).
std::string OwnDocumentPath(const std::string& program);

// Fills `programs` from `paths` (the current folder when none is given), each program once, in the
// order given and, inside a folder, sorted. Returns one line saying what is wrong, or the empty text:
// a path that does not exist, a file that is not a .js program, or no program at all.
std::string FindTestPrograms(const std::vector<std::string>& paths, std::vector<std::string>& programs);

}  // namespace cli
