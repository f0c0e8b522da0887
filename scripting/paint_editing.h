// The editing commands too long to sit inline in the command processor.
#pragma once

#include <cstdint>

#include "frame/host_interface.h"

// Each returns 1 when the parser holds the whole edit, so that the processor rebuilds the style,
// and 0 when a host call failed part-way: the parser is then dropped and the art keeps its look.
int32_t AddFillPaint(StyleParserHandle parser, int32_t contentsOnly);
int32_t AddStrokePaint(StyleParserHandle parser, int32_t contentsOnly);
int32_t DeletePaintAt(StyleParserHandle parser, int32_t index);
int32_t MovePaintTo(StyleParserHandle parser, int32_t from, int32_t to);

void DefaultPaintColour(ColourRecord* colour);

// Every record handed to the host starts as all FLT_MAX.
PaintParams UnsetPaintParams();

// What a fill or stroke read from the host holds when the host writes nothing: no colour, zero elsewhere.
FillRecord UnsetFillRecord();
StrokeRecord UnsetStrokeRecord();
