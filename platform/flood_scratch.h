// The working lists of the flood fill, kept in the graphics session so that
// one fill after another reuses their memory instead of taking and giving
// back the worst case each time.
#pragma once

#include <cstdint>
#include <vector>

namespace plotshow::platform {

// A run of row y and the run of row y - direction it was found from (no
// parent for the seed's run: direction 0).
struct FloodRun {
    int y;
    int first;
    int last;
    int direction;
    int parent_first;
    int parent_last;
};

// A run taken, to be painted once the region is complete: columns first
// to last of rows top to bottom.
struct FloodTakenRun {
    int top;
    int bottom;
    int first;
    int last;
};

// Empty between fills; the capacity stays.
struct FloodScratch {
    std::vector<FloodTakenRun> taken;
    std::vector<FloodRun> pending;
    // For each row of the clip, from its top, whether one run covers it.
    std::vector<std::uint8_t> whole_row_taken;
};

} // namespace plotshow::platform
