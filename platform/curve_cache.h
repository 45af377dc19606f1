// The curve values of the last few ellipses drawn, kept for the next
// outline or fill of the same radii. The pixel nearest the curve at
// offset t, round(b sqrt(1 - t^2 / a^2)), depends on a, b and t alone, so
// a pie's slices and arcs, all on one ellipse, and a shape drawn again
// read the values instead of stepping along the curve anew.
#pragma once

#include <array>
#include <cstdint>

#include "ellipse_geometry.h"

namespace plotshow::platform {

class CurveCache {
public:
    // Curves whose radii are within exact_radius_limit are kept; every
    // value, at most b, then fits 16 bits.
    static constexpr long long max_offset = exact_radius_limit;
    // How many curves are kept; the one used longest ago makes room.
    static constexpr std::size_t slot_count = 4;

    static bool keeps(long long a, long long b)
    {
        return a >= 1 && b >= 1 && a <= max_offset && b <= exact_radius_limit;
    }

    CurveCache();

    // The values of the curve with radii a and b (one that keeps()) at
    // offsets 0..a, of which those in lo..hi (0 <= lo <= hi <= a) are
    // worked out now if they were not known yet; entry t is the value at
    // offset t. Valid until the next call.
    const std::uint16_t* values(long long a, long long b, long long lo, long long hi);

private:
    struct Slot {
        long long a = 0; // 0: unused
        long long b = 0;
        long long known_lo = 0; // offsets known_lo..known_hi are known
        long long known_hi = -1;
        unsigned long long used = 0;
        std::array<std::uint16_t, max_offset + 1> values;
    };
    static void work_out(Slot& slot, long long lo, long long hi);

    std::array<Slot, slot_count> slots_;
    unsigned long long clock_ = 0;
};

} // namespace plotshow::platform
