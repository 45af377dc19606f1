// The demonstration's fixed data: four months of sales for four stores,
// the texts of the period axis and the legend names.
#pragma once

namespace plotshow::demo {

inline constexpr int period_count = 4;
inline constexpr int store_count = 4;
inline constexpr int month_tick_count = 6;

// World position of each period's bar or point: 1 to 4.
extern const double sales_x[period_count];

// Row i: the four stores' sales in period i + 1, base segment first. The
// dashboard uses row 0 only, as the sales of the four months.
extern const double sales_rows[period_count][store_count];

// Texts of the period axis ticks 0 to 5; the two ends are a single blank.
extern const char* const month_labels[month_tick_count];

// Legend texts of the yearly sales screen.
extern const char* const store_labels[store_count];

} // namespace plotshow::demo
