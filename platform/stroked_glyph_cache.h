// The pixels of stroked glyphs already drawn, kept for the next time the
// same glyph is drawn in the same style. A glyph's strokes, scaled and
// walked, give the same pixels wherever it stands, up to a shift, as long
// as the face, both scales, the direction, the screen's row length and the
// pen's phase (the pen times the x scale, modulo its denominator) are the
// same; a glyph drawn inside the clip is then a list of stores.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "font_data.h"
#include "text_frame.h"

namespace plotshow::platform {

class StrokedGlyphCache {
public:
    // What the kept pixels depend on besides the glyph and the phase.
    struct Style {
        const StrokedFace* face = nullptr;
        long long x_num = 0;
        long long x_den = 0;
        long long y_num = 0;
        long long y_den = 0;
        TextDirection direction = TextDirection::horizontal;
        long long stride = 0;

        bool operator==(const Style&) const = default;
    };

    // Phases are kept for x scales whose denominator is at most this.
    static constexpr long long max_phases = 16;
    // Glyphs whose scaled box reaches further than this from the pen, and
    // rows longer than this, are not kept, so every offset fits 32 bits.
    static constexpr long long max_reach = 1024;
    static constexpr long long max_stride = 1 << 16;

    // A kept glyph: its pixels as offsets from the screen pixel of glyph
    // space (q, 0), where q is the pen scaled and rounded down, and the
    // scaled columns that decide whether it is seen, less q.
    //
    // The same pixels are also kept as lanes of eight neighbouring pixels
    // for screens of one byte a pixel, written a lane at a time.
    struct Glyph {
        bool kept = false;
        std::uint32_t first = 0; // into offsets()
        std::uint32_t count = 0;
        std::uint32_t first_lane = 0; // into lanes()
        std::uint32_t lane_count = 0;
        int lanes_start = 0;     // the first lane's first pixel
        int lanes_end = 0;       // one past the last byte the lanes cover
        int reach_left = 0;      // the face's leftmost column
        int left = 0;            // the glyph's own first and last columns
        int right = 0;
        int top = 0;             // the glyph's scaled first and last rows
        int bottom = 0;
    };

    // Eight pixels from offset on, counted from lanes_start, the bytes of
    // mask 0xFF for the pixels of the glyph and 0 for the others.
    struct Lane {
        std::uint64_t mask;
        std::int64_t offset;
    };

    // Whether glyphs of this style can be kept.
    static bool keeps(const Style& style)
    {
        return style.x_den >= 1 && style.x_den <= max_phases && style.stride >= 1 && style.stride <= max_stride;
    }

    // Makes the cache hold glyphs of this style (one that keeps()),
    // forgetting those of another.
    void use(const Style& style)
    {
        if (style == style_ && !slots_.empty())
            return;
        style_ = style;
        forget();
        for (std::size_t i = 0; i < stroked_glyph_count; ++i) {
            const long long scaled = style.face->glyphs[i].advance * style.x_num;
            steps_[i] = {scaled / style.x_den, scaled % style.x_den};
        }
    }

    // A glyph's advance times the x scale's numerator, as a quotient and
    // a remainder of its denominator: what the glyph adds to q and phase.
    struct Step {
        long long q;
        long long phase;
    };
    const Step& step(std::size_t glyph) const { return steps_[glyph]; }

    const Glyph& find(std::size_t glyph, long long phase) const
    {
        return slots_[glyph * static_cast<std::size_t>(max_phases) + static_cast<std::size_t>(phase)];
    }

    // Starts keeping a glyph: offsets are added with add() and the glyph
    // is closed with finish().
    void start()
    {
        if (offsets_.size() > max_offsets)
            forget();
        started_ = offsets_.size();
    }
    // A pixel just added (strokes meet at their ends, and short ones
    // repeat their last pixel) is kept once.
    void add(long long offset)
    {
        const auto o = static_cast<std::int32_t>(offset);
        if (offsets_.size() == started_ || offsets_.back() != o)
            offsets_.push_back(o);
    }
    // Closes the glyph: its columns as for Glyph, less q, and its rows.
    const Glyph& finish(std::size_t glyph, long long phase, int reach_left, int left, int right, int top,
                        int bottom);

    const std::int32_t* offsets() const { return offsets_.data(); }
    const Lane* lanes() const { return lanes_.data(); }

private:
    void forget();

    // The offsets of all kept glyphs together stay below this many.
    static constexpr std::size_t max_offsets = 1 << 20;

    Style style_;
    std::vector<Glyph> slots_; // stroked_glyph_count x max_phases
    std::array<Step, stroked_glyph_count> steps_{};
    std::vector<std::int32_t> offsets_;
    std::vector<Lane> lanes_;
    std::size_t started_ = 0;
};

} // namespace plotshow::platform
