// Everything the host's entry point does; PluginMain only forwards here.
#pragma once

#include "frame/host_interface.h"

// Never throws: an exception from any operation becomes the message's result.
HostError HandleHostMessage(const char* caller, const char* selector, void* message) noexcept;
