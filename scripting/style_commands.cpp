#include "scripting/style_commands.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <string_view>

#include "frame/suites.h"
#include "scripting/paint_editing.h"
#include "scripting/script_commands.h"
#include "scripting/style_queries.h"
#include "support/style_parser.h"

namespace {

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
  bool artTypeRead;  // false: the type, and with it the contents-only flag, may be wrong
  ArtStyleHandle style;
  StyleParserHandle parser;
  int32_t paintCount;
  int32_t contentsOnly;
};

using QueryBody = ai::HostString (*)(const CommandContext&);
using EditBody = EditOutcome (*)(const CommandContext&);

constexpr EditOutcome kDrop = EditOutcome::kDropParser;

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

// ---- queries

ai::HostString KeyObjectQuery(const CommandContext&) { return DecimalText(KeyObjectIndex()); }
ai::HostString ArtTypeQuery(const CommandContext& c) { return DecimalText(c.artType); }
ai::HostString StyleNameQuery(const CommandContext& c) { return GraphicStyleName(c.style); }
ai::HostString StyleStringQuery(const CommandContext& c) { return DescribeStyle(c.parser, c.contentsOnly); }

// ---- paint fields

// A contents-only flag set on an art whose type was not read may be wrong: the art may be of a type
// that never is contents-only, where colouring a paint in place would stand for adding one. Only the
// edits the flag steers hold back then; the contents moves already do nothing under the flag.
bool FlagMayBeWrong(const CommandContext& c) { return c.contentsOnly != 0 && !c.artTypeRead; }

EditOutcome AddFill(const CommandContext& c) {
  return FlagMayBeWrong(c) ? kDrop : AddFillPaint(c.parser, c.contentsOnly);
}
EditOutcome AddStroke(const CommandContext& c) {
  return FlagMayBeWrong(c) ? kDrop : AddStrokePaint(c.parser, c.contentsOnly);
}

EditOutcome RemovePaint(const CommandContext& c) {
  int32_t i = 0;
  return ResolveArgument(c, &i) ? DeletePaintAt(c.parser, i) : kDrop;
}

EditOutcome MovePaintTop(const CommandContext& c) {
  int32_t i = 0;
  return ResolveArgument(c, &i) ? MovePaintTo(c.parser, i, 0) : kDrop;
}

EditOutcome MovePaintUp(const CommandContext& c) {
  int32_t i = 0;
  return ResolveArgument(c, &i) && i > 0 ? MovePaintTo(c.parser, i, i - 1) : kDrop;
}

// The count from before the move is one past the end of the shortened list: the bottom.
EditOutcome MovePaintBottom(const CommandContext& c) {
  int32_t i = 0;
  return ResolveArgument(c, &i) ? MovePaintTo(c.parser, i, c.paintCount) : kDrop;
}

EditOutcome MovePaintDown(const CommandContext& c) {
  int32_t i = 0;
  return ResolveArgument(c, &i) && i < c.paintCount - 1 ? MovePaintTo(c.parser, i, i + 1) : kDrop;
}

EditOutcome FocusPaint(const CommandContext& c) {
  int32_t i = 0;
  PaintFieldHandle paint = nullptr;
  // Without the paint there is nothing to focus: a null handle could read as "no focus" to a host.
  if (ResolveArgument(c, &i) && gArtStyleParser->PaintAt(c.parser, i, &paint) == 0) {
    // The focus goes onto the art's own style, so there is nothing to rebuild.
    gArtStyleParser->SetPaintFocus(c.style, c.parser, paint);
  }
  return kDrop;
}

// ---- contents entry; a contents-only style keeps its contents between its two paints

EditOutcome PlaceContents(const CommandContext& c, int32_t position) {
  return EditOutcomeOf(gArtStyleParser->PlaceContents(c.parser, position) == 0);
}

EditOutcome MoveContentsTop(const CommandContext& c) {
  return c.contentsOnly == 0 ? PlaceContents(c, 0) : kDrop;
}

EditOutcome MoveContentsBottom(const CommandContext& c) {
  return c.contentsOnly == 0 ? PlaceContents(c, c.paintCount) : kDrop;
}

EditOutcome MoveContentsUp(const CommandContext& c) {
  if (c.contentsOnly != 0) {
    return kDrop;
  }
  const int32_t position = gArtStyleParser->ContentsPosition(c.parser);
  return position > 0 ? PlaceContents(c, position - 1) : kDrop;
}

EditOutcome MoveContentsDown(const CommandContext& c) {
  if (c.contentsOnly != 0) {
    return kDrop;
  }
  const int32_t position = gArtStyleParser->ContentsPosition(c.parser);
  return position < c.paintCount ? PlaceContents(c, position + 1) : kDrop;
}

// ---- effects

EditOutcome MoveLastEffectToPaint(const CommandContext& c) {
  const int32_t postCount = gArtStyleParser->PostEffectCount(c.parser);
  if (postCount <= 0) {
    return kDrop;
  }
  EffectHandle effect = nullptr;
  if (gArtStyleParser->PostEffectAt(c.parser, postCount - 1, &effect) != 0) {
    return kDrop;
  }

  if (StartsWithPre(c)) {
    return EditOutcomeOf(
        gArtStyleParser->DetachPostEffect(c.parser, effect, 0) == 0 &&
        gArtStyleParser->InsertPreEffect(c.parser, gArtStyleParser->PreEffectCount(c.parser), effect) == 0);
  }
  int32_t i = 0;
  if (!ResolveArgument(c, &i)) {
    return kDrop;
  }
  PaintFieldHandle paint = nullptr;
  return EditOutcomeOf(gArtStyleParser->PaintAt(c.parser, i, &paint) == 0 &&
                       gArtStyleParser->DetachPostEffect(c.parser, effect, 0) == 0 &&
                       gArtStyleParser->InsertPaintEffect(
                           c.parser, paint, gArtStyleParser->PaintEffectCount(paint), effect) == 0);
}

EditOutcome RemoveAllEffects(const CommandContext& c) {
  return EditOutcomeOf(gArtStyleParser->ClearAllEffects(c.parser) == 0);
}

// Each walk goes from the last index down, so taking an effect out never shifts one still to visit.
EditOutcome RemoveEffectsOfPaint(const CommandContext& c) {
  const StyleParserHandle parser = c.parser;
  if (StartsWithPre(c)) {
    for (int32_t j = LastIndex(gArtStyleParser->PreEffectCount(parser)); j >= 0; --j) {
      EffectHandle effect = nullptr;
      if (gArtStyleParser->PreEffectAt(parser, j, &effect) != 0 ||
          gArtStyleParser->DetachPreEffect(parser, effect, 1) != 0) {
        return kDrop;
      }
    }
    return EditOutcome::kRebuildStyle;
  }
  if (StartsWithPost(c)) {
    for (int32_t j = LastIndex(gArtStyleParser->PostEffectCount(parser)); j >= 0; --j) {
      EffectHandle effect = nullptr;
      if (gArtStyleParser->PostEffectAt(parser, j, &effect) != 0 ||
          gArtStyleParser->DetachPostEffect(parser, effect, 1) != 0) {
        return kDrop;
      }
    }
    return EditOutcome::kRebuildStyle;
  }
  int32_t i = 0;
  if (!ResolveArgument(c, &i)) {
    return kDrop;
  }
  PaintFieldHandle paint = nullptr;
  if (gArtStyleParser->PaintAt(parser, i, &paint) != 0) {
    return kDrop;
  }
  for (int32_t j = LastIndex(gArtStyleParser->PaintEffectCount(paint)); j >= 0; --j) {
    EffectHandle effect = nullptr;
    if (gArtStyleParser->PaintEffectAt(paint, j, &effect) != 0 ||
        gArtStyleParser->DetachPaintEffect(parser, paint, effect, 1) != 0) {
      return kDrop;
    }
  }
  return EditOutcome::kRebuildStyle;
}

// Compared exactly and case-sensitively. The clipboard's two commands are the router's, not rows here.
#define SELVANE_PROCESSOR_ROW_Query(name, body) {name, true, body, nullptr},
#define SELVANE_PROCESSOR_ROW_ArtlessQuery(name, body) {name, false, body, nullptr},
#define SELVANE_PROCESSOR_ROW_Edit(name, body) {name, true, nullptr, body},
#define SELVANE_PROCESSOR_ROW_Copy(name, body)
#define SELVANE_PROCESSOR_ROW_Paste(name, body)
#define SELVANE_PROCESSOR_ROW(name, kind, body, argument, summary) SELVANE_PROCESSOR_ROW_##kind(name, body)
constexpr CommandRow kCommands[] = {SELVANE_SCRIPT_COMMANDS(SELVANE_PROCESSOR_ROW)};
#undef SELVANE_PROCESSOR_ROW
#undef SELVANE_PROCESSOR_ROW_Paste
#undef SELVANE_PROCESSOR_ROW_Copy
#undef SELVANE_PROCESSOR_ROW_Edit
#undef SELVANE_PROCESSOR_ROW_ArtlessQuery
#undef SELVANE_PROCESSOR_ROW_Query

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
    return row->query(CommandContext{argument, pre, post, art, 0, false, nullptr, nullptr, 0, 0});
  }
  if (art == nullptr) {
    return ai::HostString();
  }

  int16_t artType = 0;
  const HostError typeRead = gArt->ArtTypeOf(art, &artType);
  ArtStyleHandle style = nullptr;
  const HostError styleRead = gArtStyle->ArtStyleOf(art, &style);
  HostError parserMade = 0;
  const ai::StyleParser ownedParser = ai::StyleParser::Create(&parserMade);
  const StyleParserHandle parser = ownedParser.Get();
  const HostError styleLoaded = gArtStyleParser->LoadStyleIntoParser(parser, style);
  const int32_t paintCount = gArtStyleParser->PaintCount(parser);
  const int32_t contentsOnly = IsContentsOnlyStyle(parser, artType);
  // Editing a parser that does not hold the art's style would replace the art's whole appearance.
  const bool editable = styleRead == 0 && parserMade == 0 && styleLoaded == 0;

  const CommandContext context{argument,      pre,   post,   art,        artType,
                               typeRead == 0, style, parser, paintCount, contentsOnly};
  if (row == nullptr) {
    return ai::HostString();
  }
  if (row->query != nullptr) {
    return row->query(context);
  }
  if (editable && row->edit(context) == EditOutcome::kRebuildStyle) {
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
  FillRecord fill = ColourlessFillRecord();
  PaintParams fillParams = UnsetPaintParams();
  const HostError fillRead = gArtStyleParser->FillOfPaint(fillOnTop ? first : second, &fill, &fillParams);
  StrokeRecord stroke = ColourlessStrokeRecord();
  PaintParams strokeParams = UnsetPaintParams();
  const HostError strokeRead =
      gArtStyleParser->StrokeOfPaint(fillOnTop ? second : first, &stroke, &strokeParams);

  return fillRead == 0 && strokeRead == 0 && fill.colour.kind == kNoColourKind &&
                 stroke.colour.kind == kNoColourKind
             ? 1
             : 0;
}
