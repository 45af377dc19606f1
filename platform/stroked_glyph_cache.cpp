/*
 * Turns the offsets recorded since start() into a kept glyph. They are sorted and stripped of
 * repeats in place, packed a second time as eight-pixel lanes, and described by the slot for the
 * glyph and phase. Glyphs share both vectors, so slots hold indices, which stay valid when a
 * vector grows.
 */
#include "stroked_glyph_cache.h"

#include <algorithm>
#include <array>
#include <bit>

namespace plotshow::platform {

void StrokedGlyphCache::forget()
{
    // Slots are reset along with the vectors, since one still marked kept would index pixels that
    // are gone.
    slots_.assign(stroked_glyph_count * static_cast<std::size_t>(max_phases), Glyph{});
    offsets_.clear();
    lanes_.clear();
    started_ = 0;
}

const StrokedGlyphCache::Glyph& StrokedGlyphCache::finish(std::size_t glyph, long long phase, int reach_left,
                                                          int left, int right, int top, int bottom)
{
    // In memory order, each pixel once, the glyph's pixels fall into lanes
    // that start at a pixel of the glyph and hold every pixel of it in the
    // seven bytes after.
    const auto begin = offsets_.begin() + static_cast<std::ptrdiff_t>(started_);
    std::sort(begin, offsets_.end());
    offsets_.erase(std::unique(begin, offsets_.end()), offsets_.end());
    const std::size_t first_lane = lanes_.size();
    const std::int32_t lanes_start = offsets_.size() == started_ ? 0 : offsets_[started_];
    for (std::size_t i = started_; i < offsets_.size();) {
        const std::int32_t lane_start = offsets_[i];
        std::array<std::uint8_t, 8> bytes{};
        // Offsets 5, 6, 12 and 13 give a lane at 5 with bytes 0, 1 and 7 set, then a lane at 13.
        for (; i < offsets_.size() && offsets_[i] - lane_start < 8; ++i)
            bytes[static_cast<std::size_t>(offsets_[i] - lane_start)] = 0xFF;
        lanes_.push_back({std::bit_cast<std::uint64_t>(bytes), lane_start - lanes_start});
    }

    Glyph& g = slots_[glyph * static_cast<std::size_t>(max_phases) + static_cast<std::size_t>(phase)];
    g.kept = true;
    g.first = static_cast<std::uint32_t>(started_);
    g.count = static_cast<std::uint32_t>(offsets_.size() - started_);
    g.first_lane = static_cast<std::uint32_t>(first_lane);
    g.lane_count = static_cast<std::uint32_t>(lanes_.size() - first_lane);
    g.lanes_start = lanes_start;
    // A lane spans eight bytes whatever it paints: lanes at 5 and 13 end at 21, though the last
    // pixel is 13.
    g.lanes_end = lanes_.size() == first_lane ? 0 : static_cast<int>(lanes_start + lanes_.back().offset + 8);
    g.reach_left = reach_left;
    g.left = left;
    g.right = right;
    g.top = top;
    g.bottom = bottom;
    return g;
}

} // namespace plotshow::platform
