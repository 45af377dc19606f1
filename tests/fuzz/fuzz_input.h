// Reads a fuzz input as a stream of choices: whole numbers of every range,
// doubles with the awkward values (not a number, infinities, huge, tiny),
// strings and arrays. Each reader takes one selector byte that picks
// between a table of awkward values, a small everyday range and raw
// bytes, so mutations of one byte swing between typical and hostile calls.
// An exhausted input reads as zeros, so every input is a complete run.
#pragma once

#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace plotshow::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

    bool empty() const { return position_ >= bytes_.size(); }

    std::uint8_t byte() { return empty() ? 0 : bytes_[position_++]; }

    // Raw bytes, little-endian, zeros past the end.
    template <typename T>
    T raw()
    {
        std::array<std::uint8_t, sizeof(T)> b{};
        for (auto& v : b)
            v = byte();
        T value;
        std::memcpy(&value, b.data(), sizeof(T));
        return value;
    }

    // 0 .. n - 1 (n at least 1).
    unsigned below(unsigned n) { return n <= 256 ? byte() % n : raw<std::uint16_t>() % n; }

    bool flag() { return (byte() & 1) != 0; }

    // Any int: awkward values, screen-sized values, or raw bytes.
    int any_int()
    {
        static constexpr std::array<int, 24> awkward{
            0, 1, -1, 2, 3, 7, 8, 15, 16, 199, 200, 319, 320, 349, 479, 480, 639, 640,
            32767, -32768, 65535, 65536, INT_MAX, INT_MIN};
        const std::uint8_t selector = byte();
        if (selector < 64)
            return awkward[selector % awkward.size()];
        if (selector < 200)
            return static_cast<int>(raw<std::uint16_t>() % 800) - 80;
        if (selector < 230)
            return static_cast<int>(byte()) - 128;
        return raw<int>();
    }

    // Any signed 16-bit value, alike.
    std::int16_t any_int16()
    {
        static constexpr std::array<std::int16_t, 16> awkward{0, 1, -1, 2, 3, 8, 9, 10, 11, 12, 15,
                                                              16, 255, -256, 32767, -32768};
        const std::uint8_t selector = byte();
        if (selector < 64)
            return awkward[selector % awkward.size()];
        if (selector < 200)
            return static_cast<std::int16_t>(static_cast<int>(raw<std::uint16_t>() % 800) - 80);
        if (selector < 230)
            return static_cast<std::int16_t>(static_cast<int>(byte()) - 128);
        return raw<std::int16_t>();
    }

    // n ints read in order (a braced list is evaluated left to right, so
    // every compiler reads the same arguments from the same input).
    template <std::size_t N>
    std::array<int, N> ints()
    {
        std::array<int, N> values{};
        for (int& v : values)
            v = any_int();
        return values;
    }

    std::uint16_t any_uint16() { return static_cast<std::uint16_t>(any_int16()); }

    // A count of array entries: mostly small, sometimes any 16-bit count.
    std::uint16_t count()
    {
        const std::uint8_t selector = byte();
        if (selector < 160)
            return static_cast<std::uint16_t>(selector % 12);
        if (selector < 240)
            return static_cast<std::uint16_t>(byte());
        return raw<std::uint16_t>();
    }

    // Any double: not a number, infinities, extremes, values that sit on
    // integer limits, everyday chart values, or raw bits.
    double any_double()
    {
        static constexpr double inf = std::numeric_limits<double>::infinity();
        static const std::array<double, 32> awkward{
            std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(), inf, -inf,
            0.0, -0.0, DBL_MAX, -DBL_MAX, DBL_MIN, -DBL_MIN, std::numeric_limits<double>::denorm_min(), 1e308,
            -1e308, 1e-300, 0.5, 1.0, -1.0, 2.0, 10.0, 100.0, 1000.0, 10000.0, 32767.5, 65536.0,
            2147483647.5, -2147483648.5, 9.3e18, -9.3e18, 1e20, 1e-20, 0.1, 0.25};
        const std::uint8_t selector = byte();
        if (selector < 80)
            return awkward[selector % awkward.size()];
        if (selector < 200)
            return static_cast<double>(static_cast<std::int16_t>(raw<std::uint16_t>())) / 16.0;
        if (selector < 230)
            return static_cast<double>(static_cast<int>(byte()) - 64);
        return raw<double>();
    }

    // A zero-terminated string of random bytes, kept alive until the input
    // is done; null now and then when allowed.
    const char* text(bool may_be_null = true)
    {
        const std::uint8_t selector = byte();
        if (may_be_null && selector < 16)
            return nullptr;
        std::size_t length = byte() % 24;
        if (selector >= 240)
            length = raw<std::uint16_t>() % 600;
        std::string s;
        s.reserve(length);
        for (std::size_t i = 0; i < length; ++i)
            s.push_back(static_cast<char>(byte()));
        strings_.push_back(std::move(s));
        return strings_.back().c_str();
    }

    // n doubles: a few read values repeated, each step moved by a read
    // stride, so long series cost few input bytes.
    std::vector<double> doubles(std::size_t n)
    {
        std::array<double, 4> pool{};
        const std::size_t kinds = 1 + byte() % pool.size();
        for (std::size_t i = 0; i < kinds; ++i)
            pool[i] = any_double();
        const double stride = flag() ? any_double() : 0.0;
        std::vector<double> values(n);
        double offset = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            values[i] = pool[i % kinds] + offset;
            offset += stride;
        }
        return values;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    std::deque<std::string> strings_;
};

} // namespace plotshow::fuzz
