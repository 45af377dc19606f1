// Names for the chart library's numeric codes that the screens pass.
#pragma once

#include <cstdint>

namespace plotshow::demo {

inline constexpr std::int16_t outer_ticks = 2;   // tick style: ticks outside the plot area
inline constexpr std::int16_t double_border = 2; // border style: two rectangles
inline constexpr std::int16_t numbers = 0;       // labels: the tick values
inline constexpr std::int16_t caller_texts = 1;  // labels: texts from a table
inline constexpr std::uint16_t every_tick = 1;
inline constexpr std::uint16_t every_third_tick = 3;

} // namespace plotshow::demo
