// "did you mean 'movePaintUp'?": the known name nearest to a misspelt one, for commands and art names.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// Offered names one at a time; keeps the nearest that is close enough to be a likely misspelling.
// Letter case differences cost little (addfill is addFill), a swap of two neighbours costs one edit,
// and a name counts as near when at most a third of its letters (at least one) must change. Among
// equally near names the first offered wins. Names longer than kLongest are never compared, so a
// search over a large document stays bounded.
class NearestName {
 public:
  static constexpr std::size_t kLongest = 64;

  explicit NearestName(std::string_view word);

  void Offer(std::string_view name);

  const std::optional<std::string>& Best() const { return best_; }

  // "did you mean 'name'?" or the empty text when no name was near.
  std::string Suggestion() const;

 private:
  std::string word_;
  std::size_t limit_ = 0;  // the greatest distance that still counts as near, in eighths
  std::size_t bestDistance_ = 0;
  std::optional<std::string> best_;
};

// The distance between two names in eighths of an edit: an edit that only changes a letter's case costs
// one eighth, any other insertion, deletion, change or swap of two neighbours costs eight.
std::size_t NameDistance(std::string_view a, std::string_view b);

}  // namespace cli
