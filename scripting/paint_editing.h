// The editing commands too long to sit inline in the command processor.
#pragma once

#include <cstdint>

#include "frame/host_interface.h"

// How an edit of a style parser ends. An edit stops at the first call that changes the parser and
// fails, or where going on would change it wrongly, and drops the parser: the art keeps its whole old
// appearance rather than a half-made edit. Only a parser that holds the whole edit is rebuilt into a
// style for the art. Reads that only say "nothing there" are not failures of the edit.
enum class EditOutcome : bool {
  kDropParser = false,
  kRebuildStyle = true,
};

// kRebuildStyle when every step of the edit went through.
constexpr EditOutcome EditOutcomeOf(bool everyStepTookEffect) {
  return everyStepTookEffect ? EditOutcome::kRebuildStyle : EditOutcome::kDropParser;
}

EditOutcome AddFillPaint(StyleParserHandle parser, int32_t contentsOnly);
EditOutcome AddStrokePaint(StyleParserHandle parser, int32_t contentsOnly);
EditOutcome DeletePaintAt(StyleParserHandle parser, int32_t index);
EditOutcome MovePaintTo(StyleParserHandle parser, int32_t from, int32_t to);

void DefaultPaintColour(ColourRecord* colour);

// Every record handed to the host starts as all FLT_MAX.
PaintParams UnsetPaintParams();

// The colour kind a paint record carries when it has no colour.
inline constexpr int32_t kNoColourKind = 6;

// A record with no colour and zero elsewhere: what a read from the host holds when the host writes
// nothing, so that an unwritten record never passes for a coloured one.
FillRecord ColourlessFillRecord();
StrokeRecord ColourlessStrokeRecord();

// The stroke a new stroke copies when none is in focus: colourless, one unit wide, usual miter limit.
StrokeRecord UnsetStrokeRecord();
