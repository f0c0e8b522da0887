#include "scripting/style_commands.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <string_view>

#include "frame/suites.h"
#include "scripting/paint_editing.h"
#include "scripting/style_queries.h"

namespace {

// Gives the command's parser back to the host however the command ends; nothing uses it afterwards.
class ParserGuard {
 public:
  explicit ParserGuard(StyleParserHandle parser) : parser_(parser) {}
  ~ParserGuard() {
    if (parser_ != nullptr && gArtStyleParser != nullptr) {
      gArtStyleParser->DisposeStyleParser(parser_);
    }
  }
  ParserGuard(const ParserGuard&) = delete;
  ParserGuard& operator=(const ParserGuard&) = delete;

 private:
  StyleParserHandle parser_;
};

// Gives a text back when the call that owns it ends.
class ArgumentRelease {
 public:
  explicit ArgumentRelease(ai::HostString& text) : text_(text) {}
  ~ArgumentRelease() { text_.Reset(); }
  ArgumentRelease(const ArgumentRelease&) = delete;
  ArgumentRelease& operator=(const ArgumentRelease&) = delete;

 private:
  ai::HostString& text_;
};

// Everything a command body may use, made once at the start of the call.
struct CommandContext {
  const ai::HostString& argument;
  const ai::HostString& pre;
  const ai::HostString& post;
  ArtHandle art;
  int16_t artType;
  ArtStyleHandle style;
  StyleParserHandle parser;
  int32_t paintCount;
  int32_t contentsOnly;
};

using QueryBody = ai::HostString (*)(const CommandContext&);
// true: build a new style from the parser. A body answers false at the first host call that fails,
// so a half-made edit is dropped with the parser and the art keeps its old appearance.
using EditBody = bool (*)(const CommandContext&);

struct CommandRow {
  std::string_view name;  // compared by length first: most rows are passed over without reading a byte
  bool needsArt;
  QueryBody query;  // exactly one of query and edit is set
  EditBody edit;
};

// ---- helpers shared by the bodies

bool StartsWith(const ai::HostString& argument, const ai::HostString& word, uint64_t length) {
  return argument.Compare(0, length, word, 0, length) == 0;
}

bool StartsWithPre(const CommandContext& c) { return StartsWith(c.argument, c.pre, 3); }
bool StartsWithPost(const CommandContext& c) { return StartsWith(c.argument, c.post, 4); }

// The index of the last of `count` entries, -1 when there are none. Counts are the host's answers, so
// a negative one means none rather than an index to step below.
int32_t LastIndex(int32_t count) { return count > 0 ? count - 1 : -1; }

bool ResolveArgument(const CommandContext& c, int32_t* index) {
  return ResolvePaintIndex(c.argument, index, 0, LastIndex(c.paintCount)) != 0;
}

FillRecord NoColourFill() {
  FillRecord fill{};
  fill.colour.kind = 6;
  return fill;
}

StrokeRecord NoColourStroke() {
  StrokeRecord stroke{};
  stroke.colour.kind = 6;
  return stroke;
}

// ---- queries

ai::HostString KeyObjectQuery(const CommandContext&) { return DecimalText(KeyObjectIndex()); }
ai::HostString ArtTypeQuery(const CommandContext& c) { return DecimalText(c.artType); }
ai::HostString StyleNameQuery(const CommandContext& c) { return GraphicStyleName(c.style); }
ai::HostString StyleStringQuery(const CommandContext& c) { return DescribeStyle(c.parser, c.contentsOnly); }

// ---- paint fields

bool AddFill(const CommandContext& c) { return AddFillPaint(c.parser, c.contentsOnly) != 0; }
bool AddStroke(const CommandContext& c) { return AddStrokePaint(c.parser, c.contentsOnly) != 0; }

bool RemovePaint(const CommandContext& c) {
  int32_t i = 0;
  return ResolveArgument(c, &i) && DeletePaintAt(c.parser, i) != 0;
}

bool MovePaintTop(const CommandContext& c) {
  int32_t i = 0;
  return ResolveArgument(c, &i) && MovePaintTo(c.parser, i, 0) != 0;
}

bool MovePaintUp(const CommandContext& c) {
  int32_t i = 0;
  return ResolveArgument(c, &i) && i > 0 && MovePaintTo(c.parser, i, i - 1) != 0;
}

// The count from before the move is one past the end of the shortened list: the bottom.
bool MovePaintBottom(const CommandContext& c) {
  int32_t i = 0;
  return ResolveArgument(c, &i) && MovePaintTo(c.parser, i, c.paintCount) != 0;
}

bool MovePaintDown(const CommandContext& c) {
  int32_t i = 0;
  return ResolveArgument(c, &i) && i < c.paintCount - 1 && MovePaintTo(c.parser, i, i + 1) != 0;
}

bool FocusPaint(const CommandContext& c) {
  int32_t i = 0;
  PaintFieldHandle paint = nullptr;
  // Without the paint there is nothing to focus: a null handle could read as "no focus" to a host.
  if (ResolveArgument(c, &i) && gArtStyleParser->PaintAt(c.parser, i, &paint) == 0) {
    // The focus goes onto the art's own style, so there is nothing to rebuild.
    gArtStyleParser->SetPaintFocus(c.style, c.parser, paint);
  }
  return false;
}

// ---- contents entry; a contents-only style keeps its contents between its two paints

bool PlaceContents(const CommandContext& c, int32_t position) {
  return gArtStyleParser->PlaceContents(c.parser, position) == 0;
}

bool MoveContentsTop(const CommandContext& c) { return c.contentsOnly == 0 && PlaceContents(c, 0); }

bool MoveContentsBottom(const CommandContext& c) {
  return c.contentsOnly == 0 && PlaceContents(c, c.paintCount);
}

bool MoveContentsUp(const CommandContext& c) {
  if (c.contentsOnly != 0) {
    return false;
  }
  const int32_t position = gArtStyleParser->ContentsPosition(c.parser);
  return position > 0 && PlaceContents(c, position - 1);
}

bool MoveContentsDown(const CommandContext& c) {
  if (c.contentsOnly != 0) {
    return false;
  }
  const int32_t position = gArtStyleParser->ContentsPosition(c.parser);
  return position < c.paintCount && PlaceContents(c, position + 1);
}

// ---- effects

bool MoveLastEffectToPaint(const CommandContext& c) {
  const int32_t postCount = gArtStyleParser->PostEffectCount(c.parser);
  if (postCount <= 0) {
    return false;
  }
  EffectHandle effect = nullptr;
  if (gArtStyleParser->PostEffectAt(c.parser, postCount - 1, &effect) != 0) {
    return false;
  }

  if (StartsWithPre(c)) {
    return gArtStyleParser->DetachPostEffect(c.parser, effect, 0) == 0 &&
           gArtStyleParser->InsertPreEffect(c.parser, gArtStyleParser->PreEffectCount(c.parser), effect) == 0;
  }
  int32_t i = 0;
  if (!ResolveArgument(c, &i)) {
    return false;
  }
  PaintFieldHandle paint = nullptr;
  return gArtStyleParser->PaintAt(c.parser, i, &paint) == 0 &&
         gArtStyleParser->DetachPostEffect(c.parser, effect, 0) == 0 &&
         gArtStyleParser->InsertPaintEffect(c.parser, paint, gArtStyleParser->PaintEffectCount(paint),
                                            effect) == 0;
}

bool RemoveAllEffects(const CommandContext& c) { return gArtStyleParser->ClearAllEffects(c.parser) == 0; }

// Each walk goes from the last index down, so taking an effect out never shifts one still to visit.
bool RemoveEffectsOfPaint(const CommandContext& c) {
  const StyleParserHandle parser = c.parser;
  if (StartsWithPre(c)) {
    for (int32_t j = LastIndex(gArtStyleParser->PreEffectCount(parser)); j >= 0; --j) {
      EffectHandle effect = nullptr;
      if (gArtStyleParser->PreEffectAt(parser, j, &effect) != 0 ||
          gArtStyleParser->DetachPreEffect(parser, effect, 1) != 0) {
        return false;
      }
    }
    return true;
  }
  if (StartsWithPost(c)) {
    for (int32_t j = LastIndex(gArtStyleParser->PostEffectCount(parser)); j >= 0; --j) {
      EffectHandle effect = nullptr;
      if (gArtStyleParser->PostEffectAt(parser, j, &effect) != 0 ||
          gArtStyleParser->DetachPostEffect(parser, effect, 1) != 0) {
        return false;
      }
    }
    return true;
  }
  int32_t i = 0;
  if (!ResolveArgument(c, &i)) {
    return false;
  }
  PaintFieldHandle paint = nullptr;
  if (gArtStyleParser->PaintAt(parser, i, &paint) != 0) {
    return false;
  }
  for (int32_t j = LastIndex(gArtStyleParser->PaintEffectCount(paint)); j >= 0; --j) {
    EffectHandle effect = nullptr;
    if (gArtStyleParser->PaintEffectAt(paint, j, &effect) != 0 ||
        gArtStyleParser->DetachPaintEffect(parser, paint, effect, 1) != 0) {
      return false;
    }
  }
  return true;
}

// Compared in this order, exactly and case-sensitively; the first match runs.
constexpr CommandRow kCommands[] = {
    {"getKeyObject", false, KeyObjectQuery, nullptr},
    {"getArtType", true, ArtTypeQuery, nullptr},
    {"getGraphicStyleName", true, StyleNameQuery, nullptr},
    {"addFill", true, nullptr, AddFill},
    {"addStroke", true, nullptr, AddStroke},
    {"removePaint", true, nullptr, RemovePaint},
    {"movePaintTop", true, nullptr, MovePaintTop},
    {"movePaintUp", true, nullptr, MovePaintUp},
    {"movePaintBottom", true, nullptr, MovePaintBottom},
    {"movePaintDown", true, nullptr, MovePaintDown},
    {"moveContentsTop", true, nullptr, MoveContentsTop},
    {"moveContentsBottom", true, nullptr, MoveContentsBottom},
    {"moveContentsUp", true, nullptr, MoveContentsUp},
    {"moveContentsDown", true, nullptr, MoveContentsDown},
    {"moveLastEffectToPaint", true, nullptr, MoveLastEffectToPaint},
    {"focusPaint", true, nullptr, FocusPaint},
    {"removeAllEffects", true, nullptr, RemoveAllEffects},
    {"removeEffectsOfPaint", true, nullptr, RemoveEffectsOfPaint},
    {"getStyleString", true, StyleStringQuery, nullptr},
};

const CommandRow* FindCommand(std::string_view name) {
  for (const CommandRow& row : kCommands) {
    if (row.name == name) {
      return &row;
    }
  }
  return nullptr;
}

void ApplyRebuiltStyle(StyleParserHandle parser, ArtHandle art) {
  ArtStyleHandle rebuilt = nullptr;
  // A style the host could not build is never handed to the art.
  if (gArtStyleParser->StyleFromParser(parser, &rebuilt) != 0 || rebuilt == nullptr) {
    return;
  }
  gArtStyle->ApplyArtStyle(art, rebuilt);
}

}  // namespace

ai::HostString RunStyleCommand(const char* command, ai::HostString argument, ArtHandle art) {
  // The argument is given back before this returns, on every path: where a by-value parameter dies is
  // the compiler's choice, and the caller assigns the result only once the argument is gone.
  const ArgumentRelease release(argument);
  const ai::HostString pre(std::string_view("pre"));
  const ai::HostString post(std::string_view("post"));

  // Finding the row touches nothing in the host, so it may come before the art is read.
  const CommandRow* row = command != nullptr ? FindCommand(command) : nullptr;
  if (row != nullptr && !row->needsArt) {
    return row->query(CommandContext{argument, pre, post, art, 0, nullptr, nullptr, 0, 0});
  }
  if (art == nullptr) {
    return ai::HostString();
  }

  int16_t artType = 0;
  const HostError typeRead = gArt->ArtTypeOf(art, &artType);
  ArtStyleHandle style = nullptr;
  const HostError styleRead = gArtStyle->ArtStyleOf(art, &style);
  StyleParserHandle parser = nullptr;
  const HostError parserMade = gArtStyleParser->CreateStyleParser(&parser);
  const ParserGuard parserGuard(parser);
  const HostError styleLoaded = gArtStyleParser->LoadStyleIntoParser(parser, style);
  const int32_t paintCount = gArtStyleParser->PaintCount(parser);
  const int32_t contentsOnly = IsContentsOnlyStyle(parser, artType);
  // Editing a parser that does not hold the art's style would replace the art's whole appearance.
  // An unread art type only matters when it set the contents-only flag: the art may be of a type that
  // never is contents-only, and "addFill" would then recolour a paint where it should add one.
  const bool editable =
      styleRead == 0 && parserMade == 0 && styleLoaded == 0 && (typeRead == 0 || contentsOnly == 0);

  const CommandContext context{argument, pre, post, art, artType, style, parser, paintCount, contentsOnly};
  if (row == nullptr) {
    return ai::HostString();
  }
  if (row->query != nullptr) {
    return row->query(context);
  }
  if (editable && row->edit(context)) {
    ApplyRebuiltStyle(parser, art);
  }
  return ai::HostString();
}

int32_t ResolvePaintIndex(ai::HostString text, int32_t* index, int32_t lower, int32_t upper) {
  float value = FLT_MAX;
  gUser->TextToReal(text.HandleAddress(), &value);
  text.Reset();  // read once; given back before anything else happens
  if (value == FLT_MAX || std::isnan(value)) {
    return 0;
  }
  const double truncated = std::trunc(static_cast<double>(value));
  if (truncated < std::numeric_limits<int32_t>::min() || truncated > std::numeric_limits<int32_t>::max()) {
    return 0;
  }
  int32_t resolved = static_cast<int32_t>(truncated);
  if (resolved == -1) {
    resolved = upper;
  }
  if (resolved < lower || resolved > upper) {
    return 0;
  }
  *index = resolved;
  return 1;
}

int32_t IsContentsOnlyStyle(StyleParserHandle parser, int32_t artType) {
  if (artType == 2 || artType == 3 || artType == 10) {
    return 0;
  }
  if (gArtStyleParser->PaintCount(parser) != 2 || gArtStyleParser->ContentsPosition(parser) != 1) {
    return 0;
  }
  PaintFieldHandle first = nullptr;
  const HostError firstRead = gArtStyleParser->PaintAt(parser, 0, &first);
  PaintFieldHandle second = nullptr;
  const HostError secondRead = gArtStyleParser->PaintAt(parser, 1, &second);
  const bool fillOnTop = gArtStyleParser->PaintIsFill(first) != 0;
  // Two fills or two strokes are never contents-only: one of the colour reads below would ask a
  // paint for the wrong kind of record and find none, which must not pass for "no colour".
  if (firstRead == 0 && secondRead == 0 && (gArtStyleParser->PaintIsFill(second) != 0) == fillOnTop) {
    return 0;
  }

  // Both records are read whatever the first read answers. A record the host did not fill still holds
  // the "no colour" it was set up with, which is no evidence that the paint has none: only two reads
  // that succeeded can make the style contents-only.
  FillRecord fill = NoColourFill();
  PaintParams fillParams = UnsetPaintParams();
  const HostError fillRead = gArtStyleParser->FillOfPaint(fillOnTop ? first : second, &fill, &fillParams);
  StrokeRecord stroke = NoColourStroke();
  PaintParams strokeParams = UnsetPaintParams();
  const HostError strokeRead =
      gArtStyleParser->StrokeOfPaint(fillOnTop ? second : first, &stroke, &strokeParams);

  return fillRead == 0 && strokeRead == 0 && fill.colour.kind == 6 && stroke.colour.kind == 6 ? 1 : 0;
}
