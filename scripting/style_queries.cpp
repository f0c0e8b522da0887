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

// One line of the description: a visibility sign, a name, a carriage return. It is built in place and
// touches the heap only for a name too long for the room kept inline.
class DescriptionLine {
 public:
  explicit DescriptionLine(bool visible) { inline_[0] = visible ? '+' : '-'; }
  DescriptionLine(const DescriptionLine&) = delete;
  DescriptionLine& operator=(const DescriptionLine&) = delete;

  void AppendTo(ai::HostString& text, std::string_view name) {
    if (1 + name.size() + 1 <= inline_.size()) {
      if (!name.empty()) {  // a null name has no data to copy
        std::memcpy(inline_.data() + 1, name.data(), name.size());
      }
      inline_[1 + name.size()] = '\r';
      text.Append(ai::HostString(std::string_view(inline_.data(), name.size() + 2)));
      return;
    }
    std::string line;
    line.reserve(name.size() + 2);
    line.push_back(inline_[0]);
    line.append(name);
    line.push_back('\r');
    text.Append(ai::HostString(std::string_view(line)));
  }

 private:
  std::array<char, 128> inline_;
};

void AppendPaintLine(ai::HostString& text, PaintFieldHandle paint) {
  int32_t visible = 0;
  gArtStyleParser->PaintIsVisible(paint, &visible);
  const std::string_view kind = gArtStyleParser->PaintIsFill(paint) != 0 ? "[Fill]" : "[Stroke]";
  DescriptionLine(visible != 0).AppendTo(text, kind);
}

// The effect's name is the host's; it is read straight into the line. An effect of a fill or stroke
// gets its tab once the effect has been read, just before its line.
void AppendEffectLine(ai::HostString& text, EffectHandle effect, const ai::HostString* tab = nullptr) {
  const char* name = nullptr;
  int32_t unused1 = 0;
  int32_t unused2 = 0;
  gArtStyleParser->EffectName(effect, &name, &unused1, &unused2);
  int32_t visible = 0;
  gArtStyleParser->EffectIsVisible(effect, &visible);
  if (tab != nullptr) {
    text.Append(*tab);
  }
  DescriptionLine(visible != 0).AppendTo(text, name != nullptr ? std::string_view(name) : std::string_view());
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
  const char* name = nullptr;
  int32_t unused1 = 0;
  int32_t unused2 = 0;
  gArtStyleParser->EffectName(effect, &name, &unused1, &unused2);
  int32_t visible = 0;
  gArtStyleParser->EffectIsVisible(effect, &visible);
  return std::string(visible != 0 ? "+" : "-") + (name != nullptr ? name : "");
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
