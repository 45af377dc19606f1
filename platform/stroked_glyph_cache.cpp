#include "stroked_glyph_cache.h"

namespace plotshow::platform {

void StrokedGlyphCache::forget()
{
    slots_.assign(stroked_glyph_count * static_cast<std::size_t>(max_phases), Glyph{});
    offsets_.clear();
    started_ = 0;
}

const StrokedGlyphCache::Glyph& StrokedGlyphCache::finish(std::size_t glyph, long long phase, int reach_left,
                                                          int left, int right)
{
    Glyph& g = slots_[glyph * static_cast<std::size_t>(max_phases) + static_cast<std::size_t>(phase)];
    g.kept = true;
    g.first = static_cast<std::uint32_t>(started_);
    g.count = static_cast<std::uint32_t>(offsets_.size() - started_);
    g.reach_left = reach_left;
    g.left = left;
    g.right = right;
    return g;
}

} // namespace plotshow::platform
