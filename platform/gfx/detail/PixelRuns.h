// The runs of covered pixels in one row of a coverage mask. Internal to the drawing layer.
#pragma once

#include <cstdint>

namespace plat::gfx::detail {

// Calls `run(start, end)` for each run of non-zero bytes, pixels start .. end - 1 of the row.
template <class Run> void ForEachCoveredRun(const uint8_t* row, int width, Run&& run) {
    for (int x = 0; x < width;) {
        if (!row[x]) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < width && row[x])
            ++x;
        run(start, x);
    }
}

} // namespace plat::gfx::detail
