#include "scripting/style_queries.h"

#include <sstream>

#include "frame/suites.h"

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
  return IsLayerGroup(parent) || !IsFullySelected(parent);
}

void AppendLine(ai::HostString& text, const std::string& line) { text.Append(ai::HostString(line + "\r")); }

std::string PaintLine(PaintFieldHandle paint) {
  int32_t visible = 0;
  gArtStyleParser->PaintIsVisible(paint, &visible);
  const char* kind = gArtStyleParser->PaintIsFill(paint) != 0 ? "[Fill]" : "[Stroke]";
  return std::string(visible != 0 ? "+" : "-") + kind;
}

EffectHandle PreEffectAt(StyleParserHandle parser, int32_t index) {
  EffectHandle effect = nullptr;
  gArtStyleParser->PreEffectAt(parser, index, &effect);
  return effect;
}

EffectHandle PostEffectAt(StyleParserHandle parser, int32_t index) {
  EffectHandle effect = nullptr;
  gArtStyleParser->PostEffectAt(parser, index, &effect);
  return effect;
}

PaintFieldHandle PaintAt(StyleParserHandle parser, int32_t index) {
  PaintFieldHandle paint = nullptr;
  gArtStyleParser->PaintAt(parser, index, &paint);
  return paint;
}

EffectHandle PaintEffectAt(PaintFieldHandle paint, int32_t index) {
  EffectHandle effect = nullptr;
  gArtStyleParser->PaintEffectAt(paint, index, &effect);
  return effect;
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
  const ai::HostString tab("\t");

  const int32_t preCount = gArtStyleParser->PreEffectCount(parser);
  for (int32_t i = 0; i < preCount; ++i) {
    AppendLine(result, DescribeEffect(PreEffectAt(parser, i)));
  }
  // A contents-only style shows as its effects alone: its two paints exist only to carry the contents.
  if (contentsOnly == 0) {
    const int32_t paintCount = gArtStyleParser->PaintCount(parser);
    for (int32_t i = 0; i < paintCount; ++i) {
      const PaintFieldHandle paint = PaintAt(parser, i);
      AppendLine(result, PaintLine(paint));
      const int32_t effectCount = gArtStyleParser->PaintEffectCount(paint);
      for (int32_t j = 0; j < effectCount; ++j) {
        result.Append(tab);
        AppendLine(result, DescribeEffect(PaintEffectAt(paint, j)));
      }
    }
  }
  const int32_t postCount = gArtStyleParser->PostEffectCount(parser);
  for (int32_t i = 0; i < postCount; ++i) {
    AppendLine(result, DescribeEffect(PostEffectAt(parser, i)));
  }
  return result;
}

ai::HostString DecimalText(int32_t value) {
  std::ostringstream text;
  text << value;
  return ai::HostString(text.str());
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
