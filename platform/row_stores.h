// Blocks of rows of one-byte pixels narrower than the screen: the solid
// rows of bars, panels and part-width clears, and the rows of patterned
// blocks copied from 8 rows above, written by the program's own stores
// instead of one C library call per row.
#pragma once

#include <cstddef>
#include <cstdint>

// The wide way needs the compiler's per-function target and processor
// check, which GCC has on x86-64; other builds call the C library per row.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PLOTSHOW_WIDE_ROW_STORES 1
#else
#define PLOTSHOW_WIDE_ROW_STORES 0
#endif

namespace plotshow::platform {

// The two ways of writing rows rows of count bytes (count >= 1), the first
// at out and each stride bytes after the one before, set to value: by the
// program's own 32-byte stores (only where wide_row_stores()), or by one
// memset per row.
void write_solid_rows_wide(std::uint8_t* out, std::size_t stride, std::size_t rows, std::size_t count,
                           std::uint8_t value);
void write_solid_rows_by_memset(std::uint8_t* out, std::size_t stride, std::size_t rows, std::size_t count,
                                std::uint8_t value);

// True when write_solid_rows_wide can run here: an x86-64 processor with
// AVX2, in a build that has the wide way at all.
inline bool wide_row_stores()
{
#if PLOTSHOW_WIDE_ROW_STORES
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

// The rows by the wide way where it can run, else by memset. The C
// library's memset chooses its stores at run time too, but for a row of a
// few hundred bytes the call and its choice cost more than the stores;
// here the choice is made once per block.
inline void write_solid_rows(std::uint8_t* out, std::size_t stride, std::size_t rows, std::size_t count,
                             std::uint8_t value)
{
    if (wide_row_stores())
        write_solid_rows_wide(out, stride, rows, count, value);
    else
        write_solid_rows_by_memset(out, stride, rows, count, value);
}

// The two ways of copying rows rows of count bytes (count >= 1), the first
// at out and each stride bytes after the one before, each from the count
// bytes distance before it (distance >= count, so a row and its source do
// not overlap; a source may be a row copied earlier in the same call): by
// the program's own 32-byte loads and stores (only where
// wide_row_stores()), or by one memcpy per row.
void copy_rows_wide(std::uint8_t* out, std::size_t stride, std::size_t rows, std::size_t count,
                    std::size_t distance);
void copy_rows_by_memcpy(std::uint8_t* out, std::size_t stride, std::size_t rows, std::size_t count,
                         std::size_t distance);

// The rows copied by the wide way where it can run, else by memcpy.
inline void copy_rows(std::uint8_t* out, std::size_t stride, std::size_t rows, std::size_t count,
                      std::size_t distance)
{
    if (wide_row_stores())
        copy_rows_wide(out, stride, rows, count, distance);
    else
        copy_rows_by_memcpy(out, stride, rows, count, distance);
}

} // namespace plotshow::platform
