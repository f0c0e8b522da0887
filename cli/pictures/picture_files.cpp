/*
 * Writes an SVG picture of chosen arts or a run report's HTML page through ReplaceFile and passes
 * on its error text. When the named arts cannot be gathered, the error is prefixed with the path
 * and no file is written.
 */
#include "cli/pictures/picture_files.h"

#include "cli/documents/document_saving.h"
#include "cli/pictures/svg_picture.h"

namespace cli {

std::string WritePictureFile(const sim::Document& document, const std::vector<std::string>& artNames,
                             const std::string& path) {
  std::vector<PictureArt> arts;
  if (const auto error = PictureArts(document, artNames, arts)) return path + ": " + *error;
  return ReplaceFile(path, PictureSvg(arts));
}

std::string WriteReportFile(const RunReport& report, const std::string& path) {
  return ReplaceFile(path, report.Html());
}

}  // namespace cli
