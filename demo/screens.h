// The demonstration's screens. Both assume graphics is open and the chart
// windows are initialised.
#pragma once

namespace plotshow::demo {

// Four charts of the months' sales in the quarter windows 6 to 9; after a
// key, window 6's bars are redrawn in 3-D. Leaves window 6 current.
void show_sales_dashboard();

// The four stores' sales per period as vertical and horizontal stacked
// bars in the half windows 4 and 5, each with a legend. Leaves window 5
// current and does not wait.
void show_yearly_sales();

} // namespace plotshow::demo
