#include "scripting/paint_editing.h"

#include <cfloat>

#include "frame/suites.h"

namespace {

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

FillRecord ColourlessFillRecord() {
  FillRecord fill{};
  fill.colour = NoColourRecord();
  return fill;
}

StrokeRecord ColourlessStrokeRecord() {
  StrokeRecord stroke{};
  stroke.colour = NoColourRecord();
  return stroke;
}

// With no stroke in focus there is nothing to copy; a new stroke of zero width would be invisible,
// so it starts one unit wide with the usual miter limit.
StrokeRecord UnsetStrokeRecord() {
  StrokeRecord stroke = ColourlessStrokeRecord();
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

EditOutcome AddFillPaint(StyleParserHandle parser, int32_t contentsOnly) {
  PaintParams params = UnsetPaintParams();
  const int32_t count = gArtStyleParser->PaintCount(parser);
  // Hosts say "no fill in focus" either with 0 and a null handle or with an error that leaves the
  // handle null as set here: both mean there is nothing to copy.
  PaintFieldHandle focused = nullptr;
  gArtStyleParser->FocusFillPaint(parser, &focused);
  // Without a fill in focus nothing can be read: the new fill starts colourless and takes the default.
  // A focused fill whose record cannot be read is another matter: a default fill would not be the
  // copy asked for, and in a contents-only style it would overwrite the fill's own record.
  FillRecord fill = ColourlessFillRecord();
  if (gArtStyleParser->FillOfPaint(focused, &fill, &params) != 0 && focused != nullptr) {
    return EditOutcome::kDropParser;
  }
  if (fill.colour.kind == kNoColourKind) {
    DefaultPaintColour(&fill.colour);
  }
  if (contentsOnly != 0) {
    const bool coloured = gArtStyleParser->SetFillOfPaint(focused, &fill, &params) == 0 &&
                          gArtStyleParser->PlaceContents(parser, kBelowBothPaints) == 0;
    return EditOutcomeOf(coloured);
  }
  PaintFieldHandle added = nullptr;
  const bool appended = gArtStyleParser->NewFillPaint(&fill, nullptr, &params, &added) == 0 &&
                        gArtStyleParser->InsertPaint(parser, count, added) == 0;
  return EditOutcomeOf(appended);
}

EditOutcome AddStrokePaint(StyleParserHandle parser, int32_t contentsOnly) {
  PaintParams params = UnsetPaintParams();
  const int32_t count = gArtStyleParser->PaintCount(parser);
  PaintFieldHandle focused = nullptr;
  gArtStyleParser->FocusStrokePaint(parser, &focused);  // a failure means no stroke in focus, as above
  StrokeRecord stroke = UnsetStrokeRecord();
  if (gArtStyleParser->StrokeOfPaint(focused, &stroke, &params) != 0 && focused != nullptr) {
    return EditOutcome::kDropParser;
  }
  if (stroke.colour.kind == kNoColourKind) {
    DefaultPaintColour(&stroke.colour);
  }
  if (contentsOnly != 0) {
    const bool coloured = gArtStyleParser->SetStrokeOfPaint(focused, &stroke, &params) == 0 &&
                          gArtStyleParser->PlaceContents(parser, kBelowBothPaints) == 0 &&
                          gArtStyleParser->DetachPaint(parser, focused, 0) == 0 &&
                          gArtStyleParser->InsertPaint(parser, kStrokeUnderFill, focused) == 0;
    return EditOutcomeOf(coloured);
  }
  PaintFieldHandle added = nullptr;
  const bool appended = gArtStyleParser->NewStrokePaint(&stroke, &params, &added) == 0 &&
                        gArtStyleParser->InsertPaint(parser, count, added) == 0;
  return EditOutcomeOf(appended);
}

EditOutcome DeletePaintAt(StyleParserHandle parser, int32_t index) {
  PaintFieldHandle paint = nullptr;
  const bool deleted = gArtStyleParser->PaintAt(parser, index, &paint) == 0 &&
                       gArtStyleParser->DetachPaint(parser, paint, 1) == 0;
  return EditOutcomeOf(deleted);
}

EditOutcome MovePaintTo(StyleParserHandle parser, int32_t from, int32_t to) {
  PaintFieldHandle paint = nullptr;
  const bool moved = gArtStyleParser->PaintAt(parser, from, &paint) == 0 &&
                     gArtStyleParser->DetachPaint(parser, paint, 0) == 0 &&
                     gArtStyleParser->InsertPaint(parser, to, paint) == 0;
  return EditOutcomeOf(moved);
}
