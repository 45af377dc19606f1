// Exact integer arithmetic for the rasteriser: a 128-bit integer for the
// products of two coordinate differences, and division that rounds toward
// minus or plus infinity rather than toward zero.
#pragma once

namespace plotshow::platform {

__extension__ typedef __int128 wide;

// floor(n / d) and ceil(n / d) for d > 0.
constexpr wide floor_div(wide n, wide d)
{
    const wide q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

constexpr wide ceil_div(wide n, wide d) { return -floor_div(-n, d); }

} // namespace plotshow::platform
