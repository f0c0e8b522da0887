/*
 * Measures how far a typed name is from known names and keeps the nearest close one. NameDistance
 * is an optimal-string-alignment edit distance counted in eighths: a case-only change costs
 * kCaseEdit and any other edit costs kEdit. NearestName sets its limit from the word's length, and
 * Offer drops each name by cheap checks before it computes the distance.
 */
#include "cli/commands/nearest_name.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "cli/io/file_reading.h"

namespace cli {
namespace {

constexpr std::size_t kEdit = 8;
constexpr std::size_t kCaseEdit = 1;

char Folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::size_t ChangeCost(char a, char b) {
  if (a == b) return 0;
  return Folded(a) == Folded(b) ? kCaseEdit : kEdit;
}

}  // namespace

std::size_t NameDistance(std::string_view a, std::string_view b) {
  // Three rows of the optimal-string-alignment table: the row before the previous one serves swaps.
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
  // Row 0: building the first j letters of b from nothing takes j insertions.
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j * kEdit;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i * kEdit;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      row[j] = std::min(
          {previous[j] + kEdit, row[j - 1] + kEdit, previous[j - 1] + ChangeCost(a[i - 1], b[j - 1])});
      // A swap of two neighbours, such as mvoe for move, costs one edit instead of two; equal
      // neighbours are skipped, since swapping them changes nothing.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1] && a[i - 1] != a[i - 2]) {
        row[j] = std::min(row[j], before[j - 2] + kEdit);
      }
    }
    // Rolls the rows: previous now holds the row just computed, and the oldest row is reused for
    // the next one.
    std::swap(before, previous);
    std::swap(previous, row);
  }
  return previous[b.size()];
}

NearestName::NearestName(std::string_view word) : word_(word) {
  // A third of the letters may change, at least one; case changes alone always count.
  limit_ = std::max<std::size_t>(1, word.size() / 3) * kEdit;
}

void NearestName::Offer(std::string_view name) {
  if (word_.empty() || word_.size() > kLongest || name.size() > kLongest || name == word_) return;
  const std::size_t apart =
      name.size() > word_.size() ? name.size() - word_.size() : word_.size() - name.size();
  // The difference in length alone needs that many insertions or deletions. For addfill the limit
  // is 16, so names of 10 or more letters, or of 4 or fewer, are dropped before any table is
  // built.
  if (apart * kEdit > limit_) return;
  const std::size_t distance = NameDistance(word_, name);
  if (distance > limit_ && distance >= kEdit) return;
  // A later name must be strictly nearer to replace the best, so ties keep the first name offered.
  if (best_ && distance >= bestDistance_) return;
  best_ = std::string(name);
  bestDistance_ = distance;
}

std::string NearestName::Suggestion() const {
  return best_ ? "did you mean '" + Excerpt(*best_) + "'?" : std::string();
}

}  // namespace cli
