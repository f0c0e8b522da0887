#include "scripting/style_queries.h"

#include <array>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "frame/suites.h"
#include "scripting/parser_entries.h"

namespace {

constexpr int32_t kFullySelected = 8;

bool IsLayerGroup(ArtHandle art) {
  int32_t layerGroup = 0;
  gArt->ArtIsLayerGroup(art, &layerGroup);
  return layerGroup != 0;
}

bool IsFullySelected(ArtHandle art) {
  int32_t attributes = 0;
  gArt->ArtAttributes(art, kFullySelected, &attributes);
  return (attributes & kFullySelected) != 0;
}

// A selected object counts unless it is a layer's own group or sits inside a group that is itself
// wholly selected (then the group is the one the user picked).
bool IsTopLevelSelection(ArtHandle art) {
  if (IsLayerGroup(art) || !IsFullySelected(art)) {
    return false;
  }
  ArtHandle parent = nullptr;
  gArt->ArtParent(art, &parent);
  // The parent's flag and attributes are both read, whatever the first answers.
  const bool parentIsLayerGroup = IsLayerGroup(parent);
  const bool parentFullySelected = IsFullySelected(parent);
  return parentIsLayerGroup || !parentFullySelected;
}

// One line of the description: a visibility sign, a name, a carriage return. The name is copied in as
// soon as it is known, since a host may lend it only until its next call; the sign follows once the
// host has answered for it. The line touches the heap only for a name too long for the inline room.
class DescriptionLine {
 public:
  DescriptionLine() = default;
  DescriptionLine(const DescriptionLine&) = delete;
  DescriptionLine& operator=(const DescriptionLine&) = delete;

  void CopyName(std::string_view name) {
    if (1 + name.size() + 1 <= inline_.size()) {
      if (!name.empty()) {  // a null name has no data to copy
        std::memcpy(inline_.data() + 1, name.data(), name.size());
      }
      inline_[1 + name.size()] = '\r';
      text_ = std::string_view(inline_.data(), name.size() + 2);
      return;
    }
    long_.reserve(name.size() + 2);
    long_.push_back('+');
    long_.append(name);
    long_.push_back('\r');
    text_ = long_;
  }

  void SetVisible(bool visible) { (long_.empty() ? inline_[0] : long_[0]) = visible ? '+' : '-'; }

  std::string_view Text() const { return text_; }

  void AppendTo(ai::HostString& text) const { text.Append(ai::HostString(text_)); }

 private:
  std::array<char, 128> inline_;
  std::string long_;
  std::string_view text_;
};

void AppendPaintLine(ai::HostString& text, PaintFieldHandle paint) {
  int32_t visible = 0;
  gArtStyleParser->PaintIsVisible(paint, &visible);
  DescriptionLine line;
  line.CopyName(gArtStyleParser->PaintIsFill(paint) != 0 ? "[Fill]" : "[Stroke]");
  line.SetVisible(visible != 0);
  line.AppendTo(text);
}

// Reads an effect into its line: the name, copied before the visibility call, then the sign.
void ReadEffectLine(EffectHandle effect, DescriptionLine& line) {
  const char* name = nullptr;
  int32_t unused1 = 0;
  int32_t unused2 = 0;
  gArtStyleParser->EffectName(effect, &name, &unused1, &unused2);
  line.CopyName(name != nullptr ? std::string_view(name) : std::string_view());
  int32_t visible = 0;
  gArtStyleParser->EffectIsVisible(effect, &visible);
  line.SetVisible(visible != 0);
}

// An effect of a fill or stroke gets its tab once the effect has been read, just before its line.
void AppendEffectLine(ai::HostString& text, EffectHandle effect, const ai::HostString* tab = nullptr) {
  DescriptionLine line;
  ReadEffectLine(effect, line);
  if (tab != nullptr) {
    text.Append(*tab);
  }
  line.AppendTo(text);
}

}  // namespace

int32_t KeyObjectIndex() {
  ArtHandle** list = nullptr;
  int32_t count = 0;
  gMatchingArt->SelectedArtList(&list, &count);
  ArtHandle key = nullptr;
  gArt->KeyArt(&key);

  // The list belongs to the host; a count without a list means nothing is selected.
  if (list == nullptr || *list == nullptr || key == nullptr) {
    return -1;
  }
  int32_t counter = 0;
  for (int32_t i = 0; i < count; ++i) {
    const ArtHandle art = (*list)[i];
    if (art == key) {
      return counter;
    }
    if (IsTopLevelSelection(art)) {
      ++counter;
    }
  }
  return -1;
}

std::string DescribeEffect(EffectHandle effect) {
  DescriptionLine line;
  ReadEffectLine(effect, line);
  const std::string_view text = line.Text();
  return std::string(text.substr(0, text.size() - 1));  // without the line's end
}

ai::HostString DescribeStyle(StyleParserHandle parser, int32_t contentsOnly) {
  ai::HostString result;
  const ai::HostString tab(std::string_view("\t"));

  const int32_t preCount = gArtStyleParser->PreEffectCount(parser);
  for (int32_t i = 0; i < preCount; ++i) {
    AppendEffectLine(result, entries::PreEffectAt(parser, i));
  }
  // A contents-only style shows as its effects alone: its two paints exist only to carry the contents.
  if (contentsOnly == 0) {
    const int32_t paintCount = gArtStyleParser->PaintCount(parser);
    for (int32_t i = 0; i < paintCount; ++i) {
      const PaintFieldHandle paint = entries::PaintAt(parser, i);
      AppendPaintLine(result, paint);
      const int32_t effectCount = gArtStyleParser->PaintEffectCount(paint);
      for (int32_t j = 0; j < effectCount; ++j) {
        AppendEffectLine(result, entries::PaintEffectAt(paint, j), &tab);
      }
    }
  }
  const int32_t postCount = gArtStyleParser->PostEffectCount(parser);
  for (int32_t i = 0; i < postCount; ++i) {
    AppendEffectLine(result, entries::PostEffectAt(parser, i));
  }
  // A copy, made before this call's own texts are given back: the host sees the same calls whether or
  // not a compiler would have handed the text over without copying it.
  const ai::HostString& built = result;
  return ai::HostString(built);
}

// Plain decimal digits with a leading minus for negative values, as a default text stream writes them.
ai::HostString DecimalText(int32_t value) {
  std::array<char, 12> digits;
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return ai::HostString(
      std::string_view(digits.data(), static_cast<std::size_t>(written.ptr - digits.data())));
}

ai::HostString GraphicStyleName(ArtStyleHandle style) {
  ai::HostString name;
  int32_t unnamed = 0;
  gArtStyle->StyleNameOf(style, name.HandleAddress(), &unnamed);
  if (unnamed != 0) {
    return ai::HostString();
  }
  return name;
}
