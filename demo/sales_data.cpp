/*
 * Constant tables behind both sales screens, matched to one another only by position.
 */
#include "sales_data.h"

namespace plotshow::demo {

const double sales_x[period_count] = {1.0, 2.0, 3.0, 4.0};

const double sales_rows[period_count][store_count] = {
    {2500.0, 1050.25, 5000.0, 7560.0},
    {1500.0, 5000.0, 2500.0, 8000.0},
    {4400.0, 2000.0, 1500.0, 6000.0},
    {8000.0, 4000.0, 2000.0, 5000.0},
};

// Indexed by tick, so period i takes entry i + 1: period 0 at x 1.0 is JAN.
const char* const month_labels[month_tick_count] = {" ", "JAN", "FEB", "MAR", "APR", " "};

const char* const store_labels[store_count] = {"Store 1", "Store 2", "Store 3", "Store 4"};

} // namespace plotshow::demo
