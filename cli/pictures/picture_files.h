// Pictures and reports written to files, each replaced whole or not at all like a saved document.
#pragma once

#include <string>
#include <vector>

#include "cli/pictures/run_report.h"
#include "sim/document.h"

namespace cli {

// The SVG picture of the named arts (every art when none is named); returns the error text or "".
std::string WritePictureFile(const sim::Document& document, const std::vector<std::string>& artNames,
                             const std::string& path);

// The report's page as it stands; returns the error text or "".
std::string WriteReportFile(const RunReport& report, const std::string& path);

}  // namespace cli
