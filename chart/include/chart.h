/* chart.h: business charts on the graphics interface.
 *
 * The screen holds ten chart windows (0 to 9), each a rectangle with an
 * inner plot area and its own colours, fonts, ranges and ticks. Select a
 * window, change its settings, fill it, set its ranges and ticks, draw the
 * axes, grids, border, title and labels, then the data. Pixel positions
 * are 16-bit screen coordinates (origin top-left, y down); data values are
 * doubles in the caller's world units. Colours, fill patterns, fonts and
 * sizes are the graphics interface's own numbers. Valid C and C++.
 */
#ifndef PLOTSHOW_CHART_H
#define PLOTSHOW_CHART_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Records ---------------------------------------------------------- */

/* One chart window. Pixel fields are unsigned 16-bit and wrap. */
typedef struct ChartWindow {
    uint16_t left;             /* window rectangle, screen pixels, inclusive */
    uint16_t top;              /* top row */
    uint16_t right;            /* right column */
    uint16_t bottom;           /* bottom row */
    int16_t border_style;      /* <= 0 none, 2 double, other single */
    int16_t frame_color;       /* border and title bar colour */
    int16_t title_color;       /* title text colour */
    int16_t title_font;        /* title font */
    int16_t title_size;        /* title character size */
    int16_t window_color;      /* window fill colour */
    int16_t window_pattern;    /* window fill pattern */
    uint16_t plot_left;        /* plot area, screen pixels, inclusive */
    uint16_t plot_top;         /* top row */
    uint16_t plot_right;       /* right column */
    uint16_t plot_bottom;      /* bottom row */
    int16_t axis_color;        /* axis lines, ticks and grid lines */
    int16_t label_color;       /* value labels and pie labels */
    int16_t label_font;        /* font of those labels */
    int16_t label_size;        /* character size of those labels */
    double x_tick_step;        /* world distance between x ticks */
    int16_t x_tick_style;      /* 0 none, 2 outer side, other inner side */
    double y_tick_step;        /* world distance between y ticks */
    int16_t y_tick_style;      /* as x_tick_style */
    double y_axis_x;           /* world x of the vertical axis */
    double x_axis_y;           /* world y of the horizontal axis */
    int16_t axis_title_color;  /* axis title colour */
    int16_t axis_title_font;   /* axis title font */
    int16_t axis_title_size;   /* axis title character size */
    int16_t plot_color;        /* plot area fill colour */
    int16_t plot_pattern;      /* plot area fill pattern */
    double x_left;             /* world x at the plot area's left edge */
    double y_top;              /* world y at its top edge */
    double x_right;            /* world x at its right edge */
    double y_bottom;           /* world y at its bottom edge */
    double x_span;             /* |x_right - x_left| */
    double y_span;             /* |y_bottom - y_top| */
    uint16_t plot_width;       /* plot_right - plot_left + 1, wrapping */
    uint16_t plot_height;      /* plot_bottom - plot_top + 1, wrapping */
} ChartWindow;

/* Look of one segment position of a stacked bar. */
typedef struct BarStyle {
    int16_t fill_color;    /* segment fill colour */
    int16_t outline_color; /* outline, 3-D edges, flood border of hbars */
    int16_t pattern;       /* fill pattern */
} BarStyle;

/* One pie slice: the caller's style and label; label point written back. */
typedef struct PieSlice {
    int16_t fill_color;    /* slice fill colour */
    int16_t outline_color; /* slice outline colour */
    int16_t pattern;       /* slice fill pattern */
    int16_t exploded;      /* non-zero: pulled out by the pie's explode */
    const char *label;     /* label text, or null for none */
    int16_t label_x;       /* written: label point, from plot_left */
    int16_t label_y;       /* written: label point, from plot_top */
} PieSlice;

/* Geometry of one pie, in world units of the current window. */
typedef struct PieSpec {
    double center_x;   /* world x of the centre */
    double center_y;   /* world y of the centre */
    double radius;     /* x-axis world units */
    double explode;    /* world distance an exploded slice moves out */
    uint16_t n_slices; /* number of slices */
    PieSlice *slices;  /* n_slices records, in drawing order */
} PieSpec;

/* Where one slice is drawn: centre from the plot area's corner, angles. */
typedef struct PiePlacement {
    int16_t x;     /* centre x, pixels from plot_left */
    int16_t y;     /* centre y, pixels from plot_top */
    int16_t start; /* start angle, whole degrees */
    int16_t end;   /* end angle, whole degrees */
} PiePlacement;

/* ---- Windows and layout ---------------------------------------------- */
void chart_init(void);     /* defaults and standard layouts; after initgraph */
void chart_shutdown(void); /* exit hook: closegraph */
void set_window_rect(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t window); /* window 0 to 9, last */
void select_window(int16_t window); /* 0 to 9; others ignored */

/* ---- Per-window settings (window 0 to 9 first) ----------------------- */
void set_frame_color(int16_t window, int16_t color);      /* border and title bar */
void set_border_style(int16_t window, int16_t style);      /* <= 0 none, 2 double, other single */
void set_title_color(int16_t window, int16_t color);      /* title text */
void set_title_font(int16_t window, int16_t font, int16_t size); /* title text */
void set_window_color(int16_t window, int16_t color);     /* fill of clear_window */
void set_window_pattern(int16_t window, int16_t pattern); /* fill pattern of clear_window */
void set_axis_color(int16_t window, int16_t color);       /* axis lines, ticks, grid lines */
void set_label_color(int16_t window, int16_t color);      /* value labels and pie labels */
void set_label_font(int16_t window, int16_t font, int16_t size); /* value labels and pie labels */
void set_plot_color(int16_t window, int16_t color);       /* fill of clear_plot_area */
void set_plot_pattern(int16_t window, int16_t pattern);   /* fill pattern of clear_plot_area */
void set_axis_title_style(int16_t window, int16_t font, int16_t color, int16_t size); /* font before colour */
void set_plot_margins(int16_t window, int16_t d_left, int16_t d_top, int16_t d_right, int16_t d_bottom); /* pixels; an edge stops at the window's unless its 16-bit move wraps */

/* ---- Current-window settings ----------------------------------------- */
void set_x_ticks(double step, int16_t style);         /* world units > 0; 0 none, 2 outer, other inner */
void set_y_ticks(double step, int16_t style);         /* as set_x_ticks */
void set_axis_cross(double y_axis_x, double x_axis_y); /* world x of the y axis, world y of the x axis */
void set_axis_ranges(double x_left, double y_top, double x_right, double y_bottom); /* world edges of the plot area */

/* ---- Queries (current window, screen pixels) ------------------------- */
uint16_t get_window_left(void);   /* window rectangle, inclusive */
uint16_t get_window_top(void);
uint16_t get_window_right(void);
uint16_t get_window_bottom(void);
uint16_t get_plot_left(void);     /* plot area, inclusive */
uint16_t get_plot_top(void);
uint16_t get_plot_right(void);
uint16_t get_plot_bottom(void);
int16_t world_to_screen_x(double x); /* screen column of world x */
int16_t world_to_screen_y(double y); /* screen row of world y */

/* ---- Furniture (current window, screen coordinates) ------------------ */
void clear_window(void);    /* fill the window rectangle */
void clear_plot_area(void); /* fill the plot area */
void draw_border(void);     /* single or double rectangle in frame_color */
void draw_title(const char *text);  /* title bar across the top, centred text */
void draw_x_axis(void);     /* axis line at x_axis_y with ticks */
void draw_y_axis(void);     /* axis line at y_axis_x with ticks */
void draw_x_grid(uint16_t every);   /* vertical lines at every every-th x tick */
void draw_y_grid(uint16_t every);   /* horizontal lines at every every-th y tick */
void label_x_axis(int16_t use_texts, uint16_t every, const char *const *texts); /* 0: numbers "%+8.2f" */
void label_y_axis(int16_t use_texts, uint16_t every, const char *const *texts); /* 0: numbers "%8.2f" */
void title_x_axis(const char *text, int16_t offset); /* centred below the plot area; offset pixels */
void title_y_axis(const char *text, int16_t offset); /* one letter under another, left of the plot area */
void draw_text(int16_t x, int16_t y, int16_t font, int16_t color, int16_t size, const char *text); /* top-left at (x, y) in the viewport */
void draw_text_at(double x, double y, int16_t font, int16_t color, int16_t size, const char *text); /* at a world point */

/* ---- Data plots (current window, clipped to the plot area) ----------- */
void plot_line(const double *xs, const double *ys, uint16_t n_points, int16_t color, uint16_t pattern); /* pattern: 16-bit line pattern */
void plot_bars(const double *xs, const double *ys, uint16_t n_bars, double half_width, int16_t fill_color,
               int16_t outline_color, int16_t pattern); /* bars from the plot area's bottom edge, half_width world units */
void plot_bars_3d(const double *xs, const double *ys, uint16_t n_bars, double half_width, int16_t fill_color,
                  int16_t outline_color, int16_t depth, int16_t pattern); /* depth in pixels */
void plot_stacked_bars(const double *xs, const double *const *segments, uint16_t n_bars, uint16_t n_segments,
                       double half_width, int16_t depth, const BarStyle *styles); /* upward; styles[j] for segment j */
void plot_stacked_hbars(const double *ys, const double *const *segments, uint16_t n_bars, uint16_t n_segments,
                        double half_height, int16_t depth, const BarStyle *styles); /* rightward; top faces flood-filled */
void marker_plus(int16_t x, int16_t y, int16_t color);                      /* pixels in the viewport */
void marker_circle(int16_t x, int16_t y, int16_t color, int16_t filled);   /* filled: non-zero */
void marker_triangle(int16_t x, int16_t y, int16_t color, int16_t filled); /* apex up */
void marker_diamond(int16_t x, int16_t y, int16_t color, int16_t filled);  /* corners 4 pixels out */
void marker_square(int16_t x, int16_t y, int16_t color, int16_t filled);   /* 9 x 9 pixels */
void plot_markers(const double *xs, const double *ys, uint16_t n_points, int16_t color, uint16_t kind); /* kind 0 to 8 */
double point_distance(double x1, double y1, double x2, double y2); /* straight-line distance */
void spline_fit(const double *values, const double *knots, uint16_t n, double *samples); /* 4 * n samples */
void plot_smooth_line(const double *xs, const double *ys, uint16_t n_points, int16_t color); /* spline through the points */
void make_pie(double center_x, double center_y, double radius, double explode, PieSpec *pie); /* world units */
void place_slice(PiePlacement *entry, PieSpec pie, double start); /* start angle in degrees */
void plot_pie(PieSpec pie, const double *values); /* n_slices values; writes label points */

/* ---- Automatic axes, value formats and log axes ----------------------- */
/* These functions stand beside the ones above and change none of them.
 * Those that can refuse their input return CHART_OK or a ChartResult
 * below, and then leave the window as it was; none of them prints. */

/* What a function that can refuse its input returns. */
typedef enum ChartResult {
    CHART_OK = 0,            /* done */
    CHART_NO_DATA = -1,      /* no values (count 0 or a null array) */
    CHART_NOT_FINITE = -2,   /* a value is not a number or infinite */
    CHART_NOT_POSITIVE = -3, /* a log axis got zero or a negative value */
    CHART_BAD_FORMAT = -4,   /* decimals above 20, or a prefix or suffix without its zero */
    CHART_TOO_LONG = -5,     /* the text does not fit the caller's buffer */
    CHART_NO_ROOM = -6,      /* no tick step lets the labels fit the plot area */
    CHART_OUT_OF_RANGE = -7, /* the range widened to whole steps passes the largest double */
    CHART_NO_MEMORY = -8     /* memory ran out; nothing was changed */
} ChartResult;

/* How an automatic range treats zero. */
typedef enum ChartRangeMode {
    CHART_RANGE_FIT = 0,      /* the data's own range, widened to whole steps */
    CHART_RANGE_WITH_ZERO = 1 /* the same with zero included, as bars need */
} ChartRangeMode;

/* How a value label is written: [-][prefix]digits[.decimals][SI letter][suffix]. */
typedef struct ValueFormat {
    int16_t decimals;  /* 0 to 20 digits after the point; negative: automatic */
    int16_t thousands; /* non-zero: ',' between groups of three integer digits */
    int16_t si_suffix; /* non-zero: k, M, G, T, P, E from a thousand up (12k, 3.4M) */
    char prefix[8];    /* before the digits, after the sign ("$"); zero-terminated */
    char suffix[8];    /* after everything ("%"); zero-terminated */
} ValueFormat;

/* One automatic axis as planned: range, step and what its labels need. */
typedef struct AxisPlan {
    double low;              /* smaller range end, world units, a whole number of steps */
    double high;             /* larger range end, likewise */
    double step;             /* tick step: 1, 2 or 5 times a power of ten */
    uint16_t ticks;          /* ticks from low to high, both ends included */
    uint16_t label_extent;   /* widest (x) or tallest (y) label, pixels */
} AxisPlan;

void default_value_format(ValueFormat *format); /* automatic decimals, nothing else */
int16_t format_value(double value, const ValueFormat *format, char *out, uint16_t capacity); /* null format: default; automatic decimals: shortest exact */
void set_x_label_format(const ValueFormat *format); /* current window's x labels; null: default */
void set_y_label_format(const ValueFormat *format); /* current window's y labels; null: default */
int16_t plan_x_axis(const double *values, uint16_t n_values, int16_t mode, AxisPlan *plan); /* ChartRangeMode; sets nothing */
int16_t plan_y_axis(const double *values, uint16_t n_values, int16_t mode, AxisPlan *plan); /* as plan_x_axis */
int16_t auto_x_axis(const double *values, uint16_t n_values, int16_t mode); /* x range, x tick step, y axis at low */
int16_t auto_y_axis(const double *values, uint16_t n_values, int16_t mode); /* y range (high at top), step, x axis at low */
void label_x_axis_formatted(uint16_t every); /* as label_x_axis(0, every, 0) in the x label format */
void label_y_axis_formatted(uint16_t every); /* as label_y_axis(0, every, 0) in the y label format */
int16_t log10_values(const double *values, uint16_t n_values, double *out); /* world values of a log axis; all > 0 */
int16_t auto_log_x_axis(const double *values, uint16_t n_values); /* values > 0; world x becomes log10, decades */
int16_t auto_log_y_axis(const double *values, uint16_t n_values); /* as auto_log_x_axis for y */
void draw_log_x_axis(void);  /* axis line, ticks at decades and, where they fit, 2 and 5 */
void draw_log_y_axis(void);  /* as draw_log_x_axis */
void label_log_x_axis(void); /* 10^x at the decades, and 2 and 5 where they fit, in the x format */
void label_log_y_axis(void); /* as label_log_x_axis */

#ifdef __cplusplus
}
#endif

#endif /* PLOTSHOW_CHART_H */
