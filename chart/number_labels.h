// Number labels of the axes: a value with two decimals, right-aligned in
// eight characters, as the C library's "%8.2f" and "%+8.2f" write it.
#pragma once

#include <cstddef>

namespace plotshow::chart {

enum class LabelSign { when_negative, always };

// Writes the label of value into out (capacity bytes, at least 400, room
// for any double) and returns its length. Finite values of magnitude
// below 2^53 are written here, exactly rounded to hundredths with ties to
// even as the C library rounds; others go to snprintf.
std::size_t format_number_label(char* out, std::size_t capacity, double value, LabelSign sign);

} // namespace plotshow::chart
