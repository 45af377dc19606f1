// Rows of one-byte pixels set to one value or copied from the bytes a
// distance before them, by either way (the program's own wide stores, one
// C library call per row), must write exactly the bytes of every row and
// nothing around them, for every length from one byte past a few vector
// widths, at every alignment within a cache line, for rows as long as the
// screen's, and for copies whose source is a row copied before.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "row_stores.h"

namespace platform = plotshow::platform;

namespace {

using RowWriter = void (*)(std::uint8_t*, std::size_t, std::size_t, std::size_t, std::uint8_t);

struct Way {
    const char* name;
    RowWriter write;
    bool available;
};

std::vector<Way> ways()
{
    return {{"wide stores", platform::write_solid_rows_wide, platform::wide_row_stores()},
            {"memset", platform::write_solid_rows_by_memset, true},
            {"chosen", platform::write_solid_rows, true}};
}

// Writes rows of count bytes at offset within a buffer of noise, rows a
// stride apart, and checks every byte of the buffer against a per-byte
// painting of the same rows.
::testing::AssertionResult check_rows(const Way& way, std::size_t offset, std::size_t count, std::size_t rows, std::size_t stride,
                std::uint8_t value, std::mt19937& noise)
{
    const std::size_t margin = 80;
    const std::size_t size = offset + (rows - 1) * stride + count + margin;
    std::vector<std::uint8_t> buffer(size);
    for (auto& b : buffer)
        b = static_cast<std::uint8_t>(noise());
    std::vector<std::uint8_t> expected = buffer;
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t i = 0; i < count; ++i)
            expected[offset + r * stride + i] = value;
    way.write(buffer.data() + offset, stride, rows, count, value);
    for (std::size_t i = 0; i < size; ++i)
        if (buffer[i] != expected[i])
            return ::testing::AssertionFailure() << way.name << ": offset " << offset << " count " << count << " rows " << rows << " stride "
                   << stride << ": byte " << i << " is " << int{buffer[i]} << ", expected " << int{expected[i]};
    return ::testing::AssertionSuccess();
}

TEST(SolidRows, EveryLengthAndAlignmentMatchesPerBytePainting)
{
    std::mt19937 noise(7);
    for (const Way& way : ways()) {
        if (!way.available)
            continue;
        for (std::size_t count = 1; count <= 200; ++count)
            for (std::size_t offset = 0; offset < 64; offset += (count < 70 ? 1 : 7)) {
                // Rows packed closely (a stride just past the row) and with gaps;
                // the value changes so a stale register would show.
                ASSERT_TRUE(check_rows(way, offset, count, 3, count + 1,
                                       static_cast<std::uint8_t>(count * 7 + offset), noise));
                ASSERT_TRUE(check_rows(way, offset, count, 2, count + 13, static_cast<std::uint8_t>(count + 3), noise));
            }
    }
}

TEST(SolidRows, LongRowsAndManyRowsMatchPerBytePainting)
{
    struct Case {
        std::size_t offset, count, rows, stride;
    };
    // The dashboard's panels and bars, a row as wide as a 640-pixel screen
    // (written row by row, as from a part-height block), lengths just
    // around multiples of 32 and 64, and a 1024-pixel screen's rows.
    const Case cases[] = {{0, 320, 40, 640},  {320, 320, 40, 640}, {60, 252, 30, 640}, {5, 511, 9, 640},
                          {0, 640, 4, 640},   {3, 255, 3, 300},    {1, 256, 3, 300},   {31, 257, 3, 300},
                          {17, 383, 2, 400},  {0, 384, 2, 400},    {33, 385, 2, 400},  {0, 1024, 3, 1024},
                          {11, 1000, 2, 1024}};
    std::mt19937 noise(11);
    for (const Way& way : ways()) {
        if (!way.available)
            continue;
        for (const Case& c : cases)
            for (const std::uint8_t value : {std::uint8_t{0}, std::uint8_t{15}, std::uint8_t{255}})
                ASSERT_TRUE(check_rows(way, c.offset, c.count, c.rows, c.stride, value, noise));
    }
}

using RowCopier = void (*)(std::uint8_t*, std::size_t, std::size_t, std::size_t, std::size_t);

struct CopyWay {
    const char* name;
    RowCopier copy;
    bool available;
};

std::vector<CopyWay> copy_ways()
{
    return {{"wide loads and stores", platform::copy_rows_wide, platform::wide_row_stores()},
            {"memcpy", platform::copy_rows_by_memcpy, true},
            {"chosen", platform::copy_rows, true}};
}

// Copies rows of count bytes at offset + distance within a buffer of
// noise, each from distance bytes before it, and checks every byte against
// a per-byte copy made row after row (so a row whose source was copied
// earlier in the call carries the first rows on).
::testing::AssertionResult check_copies(const CopyWay& way, std::size_t offset, std::size_t count, std::size_t rows,
                                        std::size_t stride, std::size_t distance, std::mt19937& noise)
{
    const std::size_t margin = 80;
    const std::size_t first = offset + distance;
    const std::size_t size = first + (rows - 1) * stride + count + margin;
    std::vector<std::uint8_t> buffer(size);
    for (auto& b : buffer)
        b = static_cast<std::uint8_t>(noise());
    std::vector<std::uint8_t> expected = buffer;
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t i = 0; i < count; ++i)
            expected[first + r * stride + i] = expected[first + r * stride + i - distance];
    way.copy(buffer.data() + first, stride, rows, count, distance);
    for (std::size_t i = 0; i < size; ++i)
        if (buffer[i] != expected[i])
            return ::testing::AssertionFailure()
                   << way.name << ": offset " << offset << " count " << count << " rows " << rows << " stride "
                   << stride << " distance " << distance << ": byte " << i << " is " << int{buffer[i]}
                   << ", expected " << int{expected[i]};
    return ::testing::AssertionSuccess();
}

TEST(RowCopies, EveryLengthAndAlignmentMatchesPerByteCopying)
{
    std::mt19937 noise(13);
    for (const CopyWay& way : copy_ways()) {
        if (!way.available)
            continue;
        for (std::size_t count = 1; count <= 200; ++count)
            for (std::size_t offset = 0; offset < 64; offset += (count < 70 ? 1 : 7)) {
                // A patterned block's copies (8 rows above, rows a little
                // apart) and the closest a source may be: just before the row.
                ASSERT_TRUE(check_copies(way, offset, count, 12, count + 3, 8 * (count + 3), noise));
                ASSERT_TRUE(check_copies(way, offset, count, 3, count + 5, count, noise));
            }
    }
}

TEST(RowCopies, ScreenRowsMatchPerByteCopying)
{
    struct Case {
        std::size_t offset, count, rows;
    };
    // The dashboard's patterned plot areas and bars on a 640-pixel screen,
    // and rows as wide as the screen.
    const Case cases[] = {{60, 252, 30}, {249, 26, 40}, {97, 27, 20}, {0, 640, 10}, {5, 511, 9}, {31, 257, 12}};
    std::mt19937 noise(17);
    for (const CopyWay& way : copy_ways()) {
        if (!way.available)
            continue;
        for (const Case& c : cases)
            ASSERT_TRUE(check_copies(way, c.offset, c.count, c.rows, 640, 8 * 640, noise));
    }
}

} // namespace
