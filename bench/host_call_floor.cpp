#include "bench/host_call_floor.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace bench {
namespace {

// One line of the style description, written into a buffer that keeps its room between messages.
class LineBuffer {
 public:
  void Start(char sign) {
    text_.clear();
    text_.push_back(sign);
  }
  void Add(const char* text) { text_.append(text); }
  void End() { text_.push_back('\r'); }
  const char* data() const { return text_.data(); }
  uint64_t size() const { return text_.size(); }

 private:
  std::string text_ = std::string(256, '\0');
};

struct Replay {
  const HostSuites& s;
  FloorState& state;
  StyleParserHandle parser = nullptr;
  ArtStyleHandle style = nullptr;
  int16_t artType = 0;
  int32_t paintCount = 0;
  int32_t contentsOnly = 0;
  StringHandle argument = nullptr;
  StringHandle pre = nullptr;
  StringHandle post = nullptr;
  StringHandle result = nullptr;

  // ---- texts

  void NewText(StringHandle* out, const char* text, uint64_t length) {
    s.strings->NewStringFromText(out, text, length, 0);
  }
  void Dispose(StringHandle* text) {
    if (*text != nullptr) s.strings->DisposeString(text);
  }
  void AppendLine(const LineBuffer& line) {
    StringHandle text = nullptr;
    NewText(&text, line.data(), line.size());
    s.strings->AppendString(&result, &text);
    s.strings->DisposeString(&text);
  }
  void Decimal(int32_t value) {
    char digits[12];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    NewText(&result, digits, static_cast<uint64_t>(written.ptr - digits));
  }
  bool StartsWith(const StringHandle& word, uint64_t length) {
    return s.strings->CompareStringRanges(&argument, 0, length, &word, 0, length) == 0;
  }

  // ---- the processor's preamble and rebuild

  PaintFieldHandle PaintAt(int32_t index) {
    PaintFieldHandle paint = nullptr;
    s.parser->PaintAt(parser, index, &paint);
    return paint;
  }

  void Preamble() {
    s.art->ArtTypeOf(state.art, &artType);
    s.style->ArtStyleOf(state.art, &style);
    s.parser->CreateStyleParser(&parser);
    s.parser->LoadStyleIntoParser(parser, style);
    paintCount = s.parser->PaintCount(parser);
    contentsOnly = ContentsOnly();
  }

  int32_t ContentsOnly() {
    if (artType == 2 || artType == 3 || artType == 10) return 0;
    if (s.parser->PaintCount(parser) != 2 || s.parser->ContentsPosition(parser) != 1) return 0;
    const PaintFieldHandle first = PaintAt(0);
    const PaintFieldHandle second = PaintAt(1);
    const bool fillOnTop = s.parser->PaintIsFill(first) != 0;
    if ((s.parser->PaintIsFill(second) != 0) == fillOnTop) return 0;
    FillRecord fill{};
    fill.colour.kind = 6;
    PaintParams params;
    Unset(params);
    s.parser->FillOfPaint(fillOnTop ? first : second, &fill, &params);
    StrokeRecord stroke{};
    stroke.colour.kind = 6;
    Unset(params);
    s.parser->StrokeOfPaint(fillOnTop ? second : first, &stroke, &params);
    return fill.colour.kind == 6 && stroke.colour.kind == 6 ? 1 : 0;
  }

  static void Unset(PaintParams& params) {
    for (float& value : params.value) value = FLT_MAX;
  }

  void Rebuild() {
    ArtStyleHandle rebuilt = nullptr;
    if (s.parser->StyleFromParser(parser, &rebuilt) == 0 && rebuilt != nullptr) {
      s.style->ApplyArtStyle(state.art, rebuilt);
    }
  }

  bool ResolveIndex(int32_t* index) {
    StringHandle copy = nullptr;
    s.strings->NewStringCopy(&copy, &argument);
    float value = FLT_MAX;
    s.user->TextToReal(&copy, &value);
    s.strings->DisposeString(&copy);
    if (value == FLT_MAX || std::isnan(value)) return false;
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated < -2147483648.0 || truncated > 2147483647.0) return false;
    int32_t resolved = static_cast<int32_t>(truncated);
    if (resolved == -1) resolved = paintCount - 1;
    if (resolved < 0 || resolved > paintCount - 1) return false;
    *index = resolved;
    return true;
  }

  // ---- queries

  void KeyObject() {
    ArtHandle** list = nullptr;
    int32_t count = 0;
    s.matching->SelectedArtList(&list, &count);
    ArtHandle key = nullptr;
    s.art->KeyArt(&key);
    int32_t found = -1;
    if (list != nullptr && *list != nullptr && key != nullptr) {
      int32_t counter = 0;
      for (int32_t i = 0; i < count; ++i) {
        const ArtHandle art = (*list)[i];
        if (art == key) {
          found = counter;
          break;
        }
        if (TopLevel(art)) ++counter;
      }
    }
    Decimal(found);
  }

  bool LayerGroup(ArtHandle art) {
    int32_t flag = 0;
    s.art->ArtIsLayerGroup(art, &flag);
    return flag != 0;
  }
  bool FullySelected(ArtHandle art) {
    int32_t attributes = 0;
    s.art->ArtAttributes(art, 8, &attributes);
    return (attributes & 8) != 0;
  }
  bool TopLevel(ArtHandle art) {
    if (LayerGroup(art) || !FullySelected(art)) return false;
    ArtHandle parent = nullptr;
    s.art->ArtParent(art, &parent);
    const bool parentIsLayerGroup = LayerGroup(parent);
    return !FullySelected(parent) || parentIsLayerGroup;
  }

  void StyleName() {
    int32_t unnamed = 0;
    StringHandle name = nullptr;
    s.style->StyleNameOf(style, &name, &unnamed);
    if (unnamed == 0) s.strings->NewStringCopy(&result, &name);
    Dispose(&name);
  }

  void EffectLine(LineBuffer& line, EffectHandle effect, const StringHandle* tab = nullptr) {
    const char* name = nullptr;
    int32_t unused1 = 0;
    int32_t unused2 = 0;
    s.parser->EffectName(effect, &name, &unused1, &unused2);
    int32_t visible = 0;
    s.parser->EffectIsVisible(effect, &visible);
    if (tab != nullptr) s.strings->AppendString(&result, tab);
    line.Start(visible != 0 ? '+' : '-');
    if (name != nullptr) line.Add(name);
    line.End();
    AppendLine(line);
  }

  void Description() {
    static LineBuffer line;
    StringHandle tab = nullptr;
    NewText(&tab, "\t", 1);
    const int32_t preCount = s.parser->PreEffectCount(parser);
    for (int32_t i = 0; i < preCount; ++i) {
      EffectHandle effect = nullptr;
      s.parser->PreEffectAt(parser, i, &effect);
      EffectLine(line, effect);
    }
    if (contentsOnly == 0) {
      const int32_t count = s.parser->PaintCount(parser);
      for (int32_t i = 0; i < count; ++i) {
        const PaintFieldHandle paint = PaintAt(i);
        int32_t visible = 0;
        s.parser->PaintIsVisible(paint, &visible);
        line.Start(visible != 0 ? '+' : '-');
        line.Add(s.parser->PaintIsFill(paint) != 0 ? "[Fill]" : "[Stroke]");
        line.End();
        AppendLine(line);
        const int32_t effects = s.parser->PaintEffectCount(paint);
        for (int32_t j = 0; j < effects; ++j) {
          EffectHandle effect = nullptr;
          s.parser->PaintEffectAt(paint, j, &effect);
          EffectLine(line, effect, &tab);
        }
      }
    }
    const int32_t postCount = s.parser->PostEffectCount(parser);
    for (int32_t i = 0; i < postCount; ++i) {
      EffectHandle effect = nullptr;
      s.parser->PostEffectAt(parser, i, &effect);
      EffectLine(line, effect);
    }
    // The description answers a copy of the text it built.
    StringHandle copy = nullptr;
    s.strings->NewStringCopy(&copy, &result);
    s.strings->DisposeString(&tab);
    Dispose(&result);
    result = copy;
  }

  // ---- edits; each answers whether the style is rebuilt

  void DefaultColour(ColourRecord* colour) {
    int16_t model = 0;
    s.document->DocumentColourModel(&model);
    colour->kind = model == 2 ? 1 : 5;
    colour->channel[0] = colour->channel[1] = colour->channel[2] = 0.0f;
    if (model == 2) colour->channel[3] = 100.0f;
  }

  bool AddFill() {
    PaintParams params;
    Unset(params);
    const int32_t count = s.parser->PaintCount(parser);
    PaintFieldHandle focused = nullptr;
    s.parser->FocusFillPaint(parser, &focused);
    FillRecord fill{};
    fill.colour.kind = 6;
    s.parser->FillOfPaint(focused, &fill, &params);
    if (fill.colour.kind == 6) DefaultColour(&fill.colour);
    if (contentsOnly != 0) {
      s.parser->SetFillOfPaint(focused, &fill, &params);
      s.parser->PlaceContents(parser, 2);
    } else {
      PaintFieldHandle added = nullptr;
      s.parser->NewFillPaint(&fill, nullptr, &params, &added);
      s.parser->InsertPaint(parser, count, added);
    }
    return true;
  }

  bool AddStroke() {
    PaintParams params;
    Unset(params);
    const int32_t count = s.parser->PaintCount(parser);
    PaintFieldHandle focused = nullptr;
    s.parser->FocusStrokePaint(parser, &focused);
    StrokeRecord stroke{};
    stroke.colour.kind = 6;
    s.parser->StrokeOfPaint(focused, &stroke, &params);
    if (stroke.colour.kind == 6) DefaultColour(&stroke.colour);
    if (contentsOnly != 0) {
      s.parser->SetStrokeOfPaint(focused, &stroke, &params);
      s.parser->PlaceContents(parser, 2);
      s.parser->DetachPaint(parser, focused, 0);
      s.parser->InsertPaint(parser, 1, focused);
    } else {
      PaintFieldHandle added = nullptr;
      s.parser->NewStrokePaint(&stroke, &params, &added);
      s.parser->InsertPaint(parser, count, added);
    }
    return true;
  }

  bool Move(int32_t from, int32_t to) {
    const PaintFieldHandle paint = PaintAt(from);
    s.parser->DetachPaint(parser, paint, 0);
    s.parser->InsertPaint(parser, to, paint);
    return true;
  }

  bool RemovePaint() {
    int32_t i = 0;
    if (!ResolveIndex(&i)) return false;
    s.parser->DetachPaint(parser, PaintAt(i), 1);
    return true;
  }
  bool MovePaintTop() {
    int32_t i = 0;
    return ResolveIndex(&i) && Move(i, 0);
  }
  bool MovePaintUp() {
    int32_t i = 0;
    return ResolveIndex(&i) && i > 0 && Move(i, i - 1);
  }
  bool MovePaintBottom() {
    int32_t i = 0;
    return ResolveIndex(&i) && Move(i, paintCount);
  }
  bool MovePaintDown() {
    int32_t i = 0;
    return ResolveIndex(&i) && i < paintCount - 1 && Move(i, i + 1);
  }

  bool PlaceContents(int32_t position) {
    s.parser->PlaceContents(parser, position);
    return true;
  }
  bool MoveContentsTop() { return contentsOnly == 0 && PlaceContents(0); }
  bool MoveContentsBottom() { return contentsOnly == 0 && PlaceContents(paintCount); }
  bool MoveContentsUp() {
    if (contentsOnly != 0) return false;
    const int32_t position = s.parser->ContentsPosition(parser);
    return position > 0 && PlaceContents(position - 1);
  }
  bool MoveContentsDown() {
    if (contentsOnly != 0) return false;
    const int32_t position = s.parser->ContentsPosition(parser);
    return position < paintCount && PlaceContents(position + 1);
  }

  bool MoveLastEffectToPaint() {
    const int32_t postCount = s.parser->PostEffectCount(parser);
    if (postCount <= 0) return false;
    EffectHandle effect = nullptr;
    s.parser->PostEffectAt(parser, postCount - 1, &effect);
    if (StartsWith(pre, 3)) {
      s.parser->DetachPostEffect(parser, effect, 0);
      s.parser->InsertPreEffect(parser, s.parser->PreEffectCount(parser), effect);
      return true;
    }
    int32_t i = 0;
    if (!ResolveIndex(&i)) return false;
    const PaintFieldHandle paint = PaintAt(i);
    s.parser->DetachPostEffect(parser, effect, 0);
    s.parser->InsertPaintEffect(parser, paint, s.parser->PaintEffectCount(paint), effect);
    return true;
  }

  bool FocusPaint() {
    int32_t i = 0;
    if (ResolveIndex(&i)) s.parser->SetPaintFocus(style, parser, PaintAt(i));
    return false;
  }

  bool RemoveAllEffects() {
    s.parser->ClearAllEffects(parser);
    return true;
  }

  bool RemoveEffectsOfPaint() {
    if (StartsWith(pre, 3)) {
      for (int32_t j = s.parser->PreEffectCount(parser) - 1; j >= 0; --j) {
        EffectHandle effect = nullptr;
        s.parser->PreEffectAt(parser, j, &effect);
        s.parser->DetachPreEffect(parser, effect, 1);
      }
      return true;
    }
    if (StartsWith(post, 4)) {
      for (int32_t j = s.parser->PostEffectCount(parser) - 1; j >= 0; --j) {
        EffectHandle effect = nullptr;
        s.parser->PostEffectAt(parser, j, &effect);
        s.parser->DetachPostEffect(parser, effect, 1);
      }
      return true;
    }
    int32_t i = 0;
    if (!ResolveIndex(&i)) return false;
    const PaintFieldHandle paint = PaintAt(i);
    for (int32_t j = s.parser->PaintEffectCount(paint) - 1; j >= 0; --j) {
      EffectHandle effect = nullptr;
      s.parser->PaintEffectAt(paint, j, &effect);
      s.parser->DetachPaintEffect(parser, paint, effect, 1);
    }
    return true;
  }

  // ---- the whole message

  using Step = void (Replay::*)();

  void ArtType() { Decimal(artType); }

  template <bool (Replay::*Edit)()>
  void EditThenRebuild() {
    if ((this->*Edit)()) Rebuild();
  }

  // The message around the command: the argument copy, the two argument words, the art's style in a
  // parser (except for the key-object query, which needs no art), the output text.
  template <Step kStep, bool kNeedsArt>
  void Run() {
    s.strings->NewStringCopy(&argument, &state.input);
    NewText(&pre, "pre", 3);
    NewText(&post, "post", 4);
    if (!kNeedsArt) {
      (this->*kStep)();
    } else if (state.art != nullptr) {
      Preamble();
      (this->*kStep)();
      s.parser->DisposeStyleParser(parser);
    }
    s.strings->DisposeString(&post);
    s.strings->DisposeString(&pre);
    s.strings->DisposeString(&argument);
    s.strings->AssignString(state.output, &result);
    Dispose(&result);
  }
};

}  // namespace

FloorState FloorFor(BenchSession& session) {
  FloorState state;
  state.suites = &session.suites();
  state.art = session.art();
  state.input = session.input();
  state.output = session.output();
  return state;
}

void ReleaseFloor(FloorState& state) {
  if (state.copiedParser != nullptr) state.suites->parser->DisposeStyleParser(state.copiedParser);
  state.copiedParser = nullptr;
  state.copiedStyle = nullptr;
}

namespace {

template <Replay::Step kStep, bool kNeedsArt = true>
void ReplayCommand(FloorState& state) {
  Replay replay{*state.suites, state};
  replay.Run<kStep, kNeedsArt>();
}

template <bool (Replay::*Edit)()>
void ReplayEdit(FloorState& state) {
  ReplayCommand<&Replay::EditThenRebuild<Edit>>(state);
}

struct FloorRow {
  const char* selector;
  FloorReplay replay;
};

constexpr FloorRow kFloors[] = {
    {"getKeyObject", ReplayCommand<&Replay::KeyObject, false>},
    {"getArtType", ReplayCommand<&Replay::ArtType>},
    {"getGraphicStyleName", ReplayCommand<&Replay::StyleName>},
    {"getStyleString", ReplayCommand<&Replay::Description>},
    {"addFill", ReplayEdit<&Replay::AddFill>},
    {"addStroke", ReplayEdit<&Replay::AddStroke>},
    {"removePaint", ReplayEdit<&Replay::RemovePaint>},
    {"movePaintTop", ReplayEdit<&Replay::MovePaintTop>},
    {"movePaintUp", ReplayEdit<&Replay::MovePaintUp>},
    {"movePaintBottom", ReplayEdit<&Replay::MovePaintBottom>},
    {"movePaintDown", ReplayEdit<&Replay::MovePaintDown>},
    {"moveContentsTop", ReplayEdit<&Replay::MoveContentsTop>},
    {"moveContentsBottom", ReplayEdit<&Replay::MoveContentsBottom>},
    {"moveContentsUp", ReplayEdit<&Replay::MoveContentsUp>},
    {"moveContentsDown", ReplayEdit<&Replay::MoveContentsDown>},
    {"moveLastEffectToPaint", ReplayEdit<&Replay::MoveLastEffectToPaint>},
    {"focusPaint", ReplayEdit<&Replay::FocusPaint>},
    {"removeAllEffects", ReplayEdit<&Replay::RemoveAllEffects>},
    {"removeEffectsOfPaint", ReplayEdit<&Replay::RemoveEffectsOfPaint>},
    {"copyStyle", ReplayCopyStyle},
    {"pasteStyle", ReplayPasteStyle},
};

}  // namespace

FloorReplay FloorReplayFor(const char* selector) {
  for (const FloorRow& row : kFloors) {
    if (std::strcmp(row.selector, selector) == 0) return row.replay;
  }
  return nullptr;
}

void ReplayCopyStyle(FloorState& state) {
  const HostSuites& s = *state.suites;
  ArtStyleHandle style = state.copiedStyle;
  s.style->ArtStyleOf(state.art, &style);
  StyleParserHandle parser = nullptr;
  s.parser->CreateStyleParser(&parser);
  if (s.parser->LoadStyleIntoParser(parser, style) != 0 || style == nullptr) {
    if (parser != nullptr) s.parser->DisposeStyleParser(parser);
    return;
  }
  if (state.copiedParser != nullptr) s.parser->DisposeStyleParser(state.copiedParser);
  state.copiedStyle = style;
  state.copiedParser = parser;
}

void ReplayPasteStyle(FloorState& state) {
  const HostSuites& s = *state.suites;
  if (state.copiedStyle != nullptr && s.style->StyleIsUsable(state.copiedStyle) != 0) {
    s.style->ApplyArtStyle(state.art, state.copiedStyle);
    return;
  }
  if (state.copiedParser == nullptr) return;
  ArtStyleHandle rebuilt = nullptr;
  if (s.parser->StyleFromParser(state.copiedParser, &rebuilt) == 0)
    s.style->ApplyArtStyle(state.art, rebuilt);
}

}  // namespace bench
