#include "cli/commands/argument_forms.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "cli/io/file_reading.h"
#include "sim/leading_real.h"

namespace cli {
namespace {

// Whether the module can read `argument` as one of `forms`, as 'help' lists them ("pre | post | index"):
// a word beginning with "pre" or "post" counts as that word, and an index is read as the host reads a
// number, from the start of the text.
bool FitsForms(std::string_view forms, std::string_view argument) {
  for (std::size_t start = 0; start <= forms.size();) {
    const std::size_t bar = std::min(forms.find(" | ", start), forms.size());
    const std::string_view form = forms.substr(start, bar - start);
    if (form == "index") {
      const std::optional<float> number = sim::ParseLeadingReal(argument);
      if (number && std::isfinite(*number)) return true;
    } else if (argument.starts_with(form)) {
      return true;
    }
    start = bar + 3;
  }
  return false;
}

}  // namespace

std::optional<std::string> ArgumentWarning(const CommandInfo& info,
                                           const std::optional<std::string>& argument) {
  if (info.argument.empty() || info.kind == CommandKind::kProgram) return std::nullopt;
  const std::string head =
      std::string(info.name) + " reads its argument as: " + std::string(info.argument) + " (see 'help'); ";
  if (!argument || argument->empty()) return head + "none was given, so the module does nothing";
  if (FitsForms(info.argument, *argument)) return std::nullopt;
  return head + "'" + Excerpt(*argument) + "' is not one, so the module does nothing";
}

}  // namespace cli
