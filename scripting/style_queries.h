// The read-only script commands and the style description text.
#pragma once

#include <cstdint>
#include <string>

#include "frame/host_interface.h"
#include "support/host_string.h"

int32_t KeyObjectIndex();
std::string DescribeEffect(EffectHandle effect);
ai::HostString DescribeStyle(StyleParserHandle parser, int32_t contentsOnly);
ai::HostString DecimalText(int32_t value);
ai::HostString GraphicStyleName(ArtStyleHandle style);
