#include "row_stores.h"

#include <cstring>

namespace plotshow::platform {
namespace {

#if PLOTSHOW_WIDE_ROW_STORES

using Bytes32 = std::uint8_t __attribute__((vector_size(32)));
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

// One row of count bytes from vectors held in registers: 64 bytes a step,
// then at most one more 32, then the last 32 again ending at the row's end
// (overlapping what was written); short rows by two overlapping stores of
// the largest size that fits, so no row needs a loop of small stores.
[[gnu::always_inline]] inline void solid_row(std::uint8_t* out, std::size_t count, const Bytes32& wide,
                                             const Bytes16& narrow, std::uint64_t word, std::uint8_t value)
{
    if (count >= 32) {
        std::size_t done = 0;
        for (; done + 64 < count; done += 64) {
            std::memcpy(out + done, &wide, 32);
            std::memcpy(out + done + 32, &wide, 32);
        }
        if (count - done > 32)
            std::memcpy(out + done, &wide, 32);
        std::memcpy(out + count - 32, &wide, 32);
    } else if (count >= 16) {
        std::memcpy(out, &narrow, 16);
        std::memcpy(out + count - 16, &narrow, 16);
    } else if (count >= 8) {
        std::memcpy(out, &word, 8);
        std::memcpy(out + count - 8, &word, 8);
    } else if (count >= 4) {
        const auto half = static_cast<std::uint32_t>(word);
        std::memcpy(out, &half, 4);
        std::memcpy(out + count - 4, &half, 4);
    } else {
        out[0] = value;
        out[count / 2] = value;
        out[count - 1] = value;
    }
}

// One row of count bytes copied from the bytes at from, which do not
// overlap it: 32 bytes a step, then the last 32 again ending at the row's
// end; short rows by two overlapping loads and stores of the largest size
// that fits.
[[gnu::always_inline]] inline void copy_row(std::uint8_t* out, const std::uint8_t* from, std::size_t count)
{
    if (count >= 32) {
        Bytes32 part;
        for (std::size_t done = 0; done + 32 < count; done += 32) {
            std::memcpy(&part, from + done, 32);
            std::memcpy(out + done, &part, 32);
        }
        std::memcpy(&part, from + count - 32, 32);
        std::memcpy(out + count - 32, &part, 32);
    } else if (count >= 16) {
        Bytes16 head;
        Bytes16 tail;
        std::memcpy(&head, from, 16);
        std::memcpy(&tail, from + count - 16, 16);
        std::memcpy(out, &head, 16);
        std::memcpy(out + count - 16, &tail, 16);
    } else if (count >= 8) {
        std::uint64_t head;
        std::uint64_t tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + count - 8, 8);
        std::memcpy(out, &head, 8);
        std::memcpy(out + count - 8, &tail, 8);
    } else if (count >= 4) {
        std::uint32_t head;
        std::uint32_t tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + count - 4, 4);
        std::memcpy(out, &head, 4);
        std::memcpy(out + count - 4, &tail, 4);
    } else {
        const std::uint8_t first = from[0];
        const std::uint8_t middle = from[count / 2];
        const std::uint8_t last = from[count - 1];
        out[0] = first;
        out[count / 2] = middle;
        out[count - 1] = last;
    }
}

#endif

} // namespace

void copy_rows_by_memcpy(std::uint8_t* out, std::size_t stride, std::size_t rows, std::size_t count,
                         std::size_t distance)
{
    for (; rows > 0; --rows, out += stride)
        std::memcpy(out, out - distance, count);
}

void write_solid_rows_by_memset(std::uint8_t* out, std::size_t stride, std::size_t rows, std::size_t count,
                                std::uint8_t value)
{
    for (; rows > 0; --rows, out += stride)
        std::memset(out, value, count);
}

#if PLOTSHOW_WIDE_ROW_STORES

[[gnu::target("avx2")]] void write_solid_rows_wide(std::uint8_t* out, std::size_t stride, std::size_t rows,
                                                   std::size_t count, std::uint8_t value)
{
    const std::uint64_t word = 0x0101010101010101ull * value;
    const Bytes32 wide = {value, value, value, value, value, value, value, value, value, value, value,
                          value, value, value, value, value, value, value, value, value, value, value,
                          value, value, value, value, value, value, value, value, value, value};
    const Bytes16 narrow = {value, value, value, value, value, value, value, value,
                            value, value, value, value, value, value, value, value};
    for (; rows > 0; --rows, out += stride)
        solid_row(out, count, wide, narrow, word, value);
}

[[gnu::target("avx2")]] void copy_rows_wide(std::uint8_t* out, std::size_t stride, std::size_t rows,
                                            std::size_t count, std::size_t distance)
{
    for (; rows > 0; --rows, out += stride)
        copy_row(out, out - distance, count);
}

#else

void copy_rows_wide(std::uint8_t* out, std::size_t stride, std::size_t rows, std::size_t count,
                    std::size_t distance)
{
    copy_rows_by_memcpy(out, stride, rows, count, distance);
}

void write_solid_rows_wide(std::uint8_t* out, std::size_t stride, std::size_t rows, std::size_t count,
                           std::uint8_t value)
{
    write_solid_rows_by_memset(out, stride, rows, count, value);
}

#endif

} // namespace plotshow::platform
