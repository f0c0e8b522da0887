// The command processor behind every script command other than the clipboard.
#pragma once

#include <cstdint>

#include "frame/host_interface.h"
#include "support/host_string.h"

ai::HostString RunStyleCommand(const char* command, ai::HostString argument, ArtHandle art);

// 0 = top, -1 = last; truncates toward zero; fails for no number, NaN and out of range.
int32_t ResolvePaintIndex(ai::HostString text, int32_t* index, int32_t lower, int32_t upper);

int32_t IsContentsOnlyStyle(StyleParserHandle parser, int32_t artType);
