// cairo_dashboard_png FILE: the whole-process yardstick. Draws the cairo
// dashboard once and writes it as a PNG, as the demonstration's png run
// draws and writes its screens.
#include <cstdio>

#include "cairo_dashboard.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cairo_dashboard_png FILE\n");
        return 2;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, plotshow::bench::cairo_dashboard_width,
                                                          plotshow::bench::cairo_dashboard_height);
    cairo_t* cr = cairo_create(surface);
    plotshow::bench::draw_cairo_dashboard(cr);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, argv[1]);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cairo_dashboard_png: %s\n", cairo_status_to_string(status));
        return 1;
    }
    return 0;
}
