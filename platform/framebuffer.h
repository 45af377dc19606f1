// The surface: one colour number per pixel, rows top to bottom.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace plotshow::platform {

struct Framebuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height colour numbers

    void resize(int w, int h)
    {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    }
    void clear() { std::memset(pixels.data(), 0, pixels.size()); }
    std::uint8_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
    const std::uint8_t* row(int y) const
    {
        return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
    bool contains(long long x, long long y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

} // namespace plotshow::platform
