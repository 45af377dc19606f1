// Eight pixels at a time: a row byte of a pattern or a glyph (bit 7 the
// leftmost pixel) turned into a 64-bit lane of eight pixels in memory
// order, so a row of eight is written with one load and one store.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace plotshow::platform {

// For every row byte, its 8 pixels as byte masks: byte i is 0xFF when bit
// 7 - i is set.
constexpr std::array<std::uint64_t, 256> make_lane_masks()
{
    std::array<std::uint64_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        std::array<std::uint8_t, 8> bytes{};
        for (unsigned i = 0; i < 8; ++i)
            bytes[i] = (bits & (0x80u >> i)) != 0 ? 0xFF : 0x00;
        masks[bits] = std::bit_cast<std::uint64_t>(bytes);
    }
    return masks;
}

inline constexpr std::array<std::uint64_t, 256> lane_masks = make_lane_masks();

// A colour number in each of the 8 bytes of a lane.
constexpr std::uint64_t color_lane(std::uint8_t color) { return 0x0101010101010101ull * color; }

// The 8 pixels from out whose bit is set in bits painted in color (from
// color_lane); the others kept.
inline void paint_lane(std::uint8_t* out, std::uint8_t bits, std::uint64_t color)
{
    const std::uint64_t mask = lane_masks[bits];
    std::uint64_t pixels;
    std::memcpy(&pixels, out, 8);
    pixels = (pixels & ~mask) | (color & mask);
    std::memcpy(out, &pixels, 8);
}

} // namespace plotshow::platform
