#include "scripting/paint_editing.h"

#include <cfloat>

#include "frame/suites.h"

namespace {

constexpr int32_t kNoColourKind = 6;
constexpr int16_t kFourChannelModel = 2;
constexpr int32_t kFourChannelKind = 1;
constexpr int32_t kThreeChannelKind = 5;
constexpr float kFullFourthChannel = 100.0f;
constexpr float kNewStrokeWidth = 1.0f;
constexpr float kNewStrokeMiterLimit = 4.0f;

// A contents-only style keeps exactly one fill and one stroke; the contents go below both.
constexpr int32_t kBelowBothPaints = 2;
constexpr int32_t kStrokeUnderFill = 1;

ColourRecord NoColourRecord() {
  ColourRecord colour{};
  colour.kind = kNoColourKind;
  return colour;
}

}  // namespace

PaintParams UnsetPaintParams() {
  PaintParams params;
  for (float& value : params.value) {
    value = FLT_MAX;
  }
  return params;
}

FillRecord UnsetFillRecord() {
  FillRecord fill{};
  fill.colour = NoColourRecord();
  return fill;
}

// With no stroke in focus there is nothing to copy; a new stroke of zero width would be invisible,
// so it starts one unit wide with the usual miter limit.
StrokeRecord UnsetStrokeRecord() {
  StrokeRecord stroke{};
  stroke.colour = NoColourRecord();
  stroke.width = kNewStrokeWidth;
  stroke.miterLimit = kNewStrokeMiterLimit;
  return stroke;
}

void DefaultPaintColour(ColourRecord* colour) {
  int16_t model = 0;
  gDocument->DocumentColourModel(&model);
  colour->channel[0] = 0.0f;
  colour->channel[1] = 0.0f;
  colour->channel[2] = 0.0f;
  if (model == kFourChannelModel) {
    colour->kind = kFourChannelKind;
    colour->channel[3] = kFullFourthChannel;
  } else {
    // The fourth channel keeps what the record held.
    colour->kind = kThreeChannelKind;
  }
}

// A body stops and answers 0 when a call that changes the parser fails, or when going on would change
// it wrongly: the processor then drops the parser, so the art keeps its whole old appearance instead
// of a half-made edit. Reads that only say "nothing there" are not failures of the edit.

int32_t AddFillPaint(StyleParserHandle parser, int32_t contentsOnly) {
  PaintParams params = UnsetPaintParams();
  const int32_t count = gArtStyleParser->PaintCount(parser);
  // Hosts say "no fill in focus" either with 0 and a null handle or with an error that leaves the
  // handle null as set here: both mean there is nothing to copy.
  PaintFieldHandle focused = nullptr;
  gArtStyleParser->FocusFillPaint(parser, &focused);
  // Without a fill in focus nothing can be read: the new fill starts colourless and takes the default.
  // A focused fill whose record cannot be read is another matter: a default fill would not be the
  // copy asked for, and in a contents-only style it would overwrite the fill's own record.
  FillRecord fill = UnsetFillRecord();
  if (gArtStyleParser->FillOfPaint(focused, &fill, &params) != 0 && focused != nullptr) {
    return 0;
  }
  if (fill.colour.kind == kNoColourKind) {
    DefaultPaintColour(&fill.colour);
  }
  if (contentsOnly != 0) {
    const bool coloured = gArtStyleParser->SetFillOfPaint(focused, &fill, &params) == 0 &&
                          gArtStyleParser->PlaceContents(parser, kBelowBothPaints) == 0;
    return coloured ? 1 : 0;
  }
  PaintFieldHandle added = nullptr;
  const bool appended = gArtStyleParser->NewFillPaint(&fill, nullptr, &params, &added) == 0 &&
                        gArtStyleParser->InsertPaint(parser, count, added) == 0;
  return appended ? 1 : 0;
}

int32_t AddStrokePaint(StyleParserHandle parser, int32_t contentsOnly) {
  PaintParams params = UnsetPaintParams();
  const int32_t count = gArtStyleParser->PaintCount(parser);
  PaintFieldHandle focused = nullptr;
  gArtStyleParser->FocusStrokePaint(parser, &focused);  // a failure means no stroke in focus, as above
  StrokeRecord stroke = UnsetStrokeRecord();
  if (gArtStyleParser->StrokeOfPaint(focused, &stroke, &params) != 0 && focused != nullptr) {
    return 0;
  }
  if (stroke.colour.kind == kNoColourKind) {
    DefaultPaintColour(&stroke.colour);
  }
  if (contentsOnly != 0) {
    const bool coloured = gArtStyleParser->SetStrokeOfPaint(focused, &stroke, &params) == 0 &&
                          gArtStyleParser->PlaceContents(parser, kBelowBothPaints) == 0 &&
                          gArtStyleParser->DetachPaint(parser, focused, 0) == 0 &&
                          gArtStyleParser->InsertPaint(parser, kStrokeUnderFill, focused) == 0;
    return coloured ? 1 : 0;
  }
  PaintFieldHandle added = nullptr;
  const bool appended = gArtStyleParser->NewStrokePaint(&stroke, &params, &added) == 0 &&
                        gArtStyleParser->InsertPaint(parser, count, added) == 0;
  return appended ? 1 : 0;
}

int32_t DeletePaintAt(StyleParserHandle parser, int32_t index) {
  PaintFieldHandle paint = nullptr;
  const bool deleted = gArtStyleParser->PaintAt(parser, index, &paint) == 0 &&
                       gArtStyleParser->DetachPaint(parser, paint, 1) == 0;
  return deleted ? 1 : 0;
}

int32_t MovePaintTo(StyleParserHandle parser, int32_t from, int32_t to) {
  PaintFieldHandle paint = nullptr;
  const bool moved = gArtStyleParser->PaintAt(parser, from, &paint) == 0 &&
                     gArtStyleParser->DetachPaint(parser, paint, 0) == 0 &&
                     gArtStyleParser->InsertPaint(parser, to, paint) == 0;
  return moved ? 1 : 0;
}
