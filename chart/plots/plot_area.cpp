// The plot-area viewport and the mapping into plot-area pixels.
#include "plot_area.h"

#include <graphics.h>

#include "pixels.h"
#include "window.h"

namespace plotshow::chart {

void enter_plot_area()
{
    const ChartWindow& w = current();
    setviewport(screen_pixel(w.plot_left), screen_pixel(w.plot_top), screen_pixel(w.plot_right),
                screen_pixel(w.plot_bottom), 1);
}

void leave_plot_area()
{
    // Asked one after the other, so the calls keep their order.
    const int max_x = getmaxx();
    const int max_y = getmaxy();
    setviewport(0, 0, max_x, max_y, 1);
}

} // namespace plotshow::chart
