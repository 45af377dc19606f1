/*
 * Finds the slot holding a curve, or takes one over, then works out just the offsets that widen
 * its known run. Values pass through a small stack buffer, which narrows them to the slot's 16-bit
 * entries. Callers read the slot's own array.
 */
#include "curve_cache.h"

#include <algorithm>

namespace plotshow::platform {

// Left uninitialised: a slot's values are read only where known.
CurveCache::CurveCache() = default;

void CurveCache::work_out(Slot& slot, long long lo, long long hi)
{
    CurveSteps steps(slot.a, slot.b);
    constexpr long long block = 64;
    std::array<long long, block> run;
    for (long long from = lo; from <= hi; from += block) {
        // The last block may be short: offsets 0..99 go as 64, then 36.
        const long long count = std::min(block, hi - from + 1);
        steps.run(from, count, run.data());
        for (long long i = 0; i < count; ++i)
            slot.values[static_cast<std::size_t>(from + i)] = static_cast<std::uint16_t>(run[static_cast<std::size_t>(i)]);
    }
}

const std::uint16_t* CurveCache::values(long long a, long long b, long long lo, long long hi)
{
    Slot* slot = &slots_[0];
    for (Slot& candidate : slots_) {
        if (candidate.a == a && candidate.b == b) {
            slot = &candidate;
            break;
        }
        // Unused slots hold 0 and the clock stamps from 1, so they are taken before any curve is
        // dropped.
        if (candidate.used < slot->used)
            slot = &candidate;
    }
    if (slot->a != a || slot->b != b) {
        slot->a = a;
        slot->b = b;
        // The empty run 0..-1 disowns the former curve's values, which stay in the array.
        slot->known_lo = 0;
        slot->known_hi = -1;
    }
    slot->used = ++clock_;
    // The known offsets stay one run: a request beside or beyond it is
    // joined to it, gap included.
    if (slot->known_hi < slot->known_lo) {
        work_out(*slot, lo, hi);
        slot->known_lo = lo;
        slot->known_hi = hi;
    } else {
        // With 10..20 known, asking for 2..5 works out 2..9, and 30..40 works out 21..40.
        if (lo < slot->known_lo) {
            work_out(*slot, lo, slot->known_lo - 1);
            slot->known_lo = lo;
        }
        if (hi > slot->known_hi) {
            work_out(*slot, slot->known_hi + 1, hi);
            slot->known_hi = hi;
        }
    }
    return slot->values.data();
}

} // namespace plotshow::platform
