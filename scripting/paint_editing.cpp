#include "scripting/paint_editing.h"

#include <cfloat>

#include "frame/suites.h"

namespace {

constexpr int32_t kNoColourKind = 6;
constexpr int16_t kFourChannelModel = 2;
constexpr int32_t kFourChannelKind = 1;
constexpr int32_t kThreeChannelKind = 5;
constexpr float kFullFourthChannel = 100.0f;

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

StrokeRecord UnsetStrokeRecord() {
  StrokeRecord stroke{};
  stroke.colour = NoColourRecord();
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

int32_t AddFillPaint(StyleParserHandle parser, int32_t contentsOnly) {
  PaintParams params = UnsetPaintParams();
  const int32_t count = gArtStyleParser->PaintCount(parser);
  PaintFieldHandle focused = nullptr;
  gArtStyleParser->FocusFillPaint(parser, &focused);
  FillRecord fill = UnsetFillRecord();
  gArtStyleParser->FillOfPaint(focused, &fill, &params);
  if (fill.colour.kind == kNoColourKind) {
    DefaultPaintColour(&fill.colour);
  }
  if (contentsOnly != 0) {
    gArtStyleParser->SetFillOfPaint(focused, &fill, &params);
    gArtStyleParser->PlaceContents(parser, kBelowBothPaints);
  } else {
    PaintFieldHandle added = nullptr;
    gArtStyleParser->NewFillPaint(&fill, nullptr, &params, &added);
    gArtStyleParser->InsertPaint(parser, count, added);
  }
  return 1;
}

int32_t AddStrokePaint(StyleParserHandle parser, int32_t contentsOnly) {
  PaintParams params = UnsetPaintParams();
  const int32_t count = gArtStyleParser->PaintCount(parser);
  PaintFieldHandle focused = nullptr;
  gArtStyleParser->FocusStrokePaint(parser, &focused);
  StrokeRecord stroke = UnsetStrokeRecord();
  gArtStyleParser->StrokeOfPaint(focused, &stroke, &params);
  if (stroke.colour.kind == kNoColourKind) {
    DefaultPaintColour(&stroke.colour);
  }
  if (contentsOnly != 0) {
    gArtStyleParser->SetStrokeOfPaint(focused, &stroke, &params);
    gArtStyleParser->PlaceContents(parser, kBelowBothPaints);
    gArtStyleParser->DetachPaint(parser, focused, 0);
    gArtStyleParser->InsertPaint(parser, kStrokeUnderFill, focused);
  } else {
    PaintFieldHandle added = nullptr;
    gArtStyleParser->NewStrokePaint(&stroke, &params, &added);
    gArtStyleParser->InsertPaint(parser, count, added);
  }
  return 1;
}

int32_t DeletePaintAt(StyleParserHandle parser, int32_t index) {
  PaintFieldHandle paint = nullptr;
  gArtStyleParser->PaintAt(parser, index, &paint);
  gArtStyleParser->DetachPaint(parser, paint, 1);
  return 1;
}

int32_t MovePaintTo(StyleParserHandle parser, int32_t from, int32_t to) {
  PaintFieldHandle paint = nullptr;
  gArtStyleParser->PaintAt(parser, from, &paint);
  gArtStyleParser->DetachPaint(parser, paint, 0);
  gArtStyleParser->InsertPaint(parser, to, paint);
  return 1;
}
