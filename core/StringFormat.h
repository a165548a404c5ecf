// The one text format the module's drawing code shares.
#pragma once

#include "platform/gfx/StringFormat.h"

// Flags: 4 far (right) alignment, else 2 centred; 0x20 far (bottom) line alignment, else 0x40 centred.
// The format is made at the first call and kept for the process; each call sets both alignments from
// the flags and returns it. Gauge thread only.
plat::gfx::StringFormat& GetStringFormat(int flags);
