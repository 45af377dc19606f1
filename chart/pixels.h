// Pixel arithmetic of the chart furniture. Pixel fields are unsigned
// 16-bit and every sum wraps modulo 65536; positions reach the graphics
// interface read as signed 16-bit values, so column 65526 is column -10.
#pragma once

#include <cstdint>

namespace plotshow::chart {

// A stored pixel value as the signed coordinate handed to the graphics
// interface.
constexpr int screen_pixel(std::uint16_t pixel) { return static_cast<std::int16_t>(pixel); }

// a + b in 16-bit arithmetic, read as a signed coordinate. Unsigned sums
// keep it defined for any int.
constexpr int pixel_add(int a, int b)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned>(a) + static_cast<unsigned>(b)));
}

// The middle of first .. last: first plus half their difference, the
// difference taken unsigned and halved by a logical shift (rounding down).
constexpr int pixel_middle(std::uint16_t first, std::uint16_t last)
{
    const auto half = static_cast<std::uint16_t>(static_cast<std::uint16_t>(last - first) >> 1);
    return pixel_add(first, half);
}

} // namespace plotshow::chart
