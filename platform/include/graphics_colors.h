/* graphics_colors.h: the sixteen standard colours, shared by graphics.h
 * and the console header of the legacy build. Valid C and C++. */
#ifndef PLOTSHOW_GRAPHICS_COLORS_H
#define PLOTSHOW_GRAPHICS_COLORS_H

/* The enumeration's name is the dialect's own: COLORS as the classic
 * header named it, colors in a legacy build of the desktop dialect. */
#ifdef PLOTSHOW_LEGACY_DESKTOP_NAMES
enum colors {
#else
enum COLORS {
#endif
    BLACK = 0,         /* 000000 */
    BLUE = 1,          /* 0000AA */
    GREEN = 2,         /* 00AA00 */
    CYAN = 3,          /* 00AAAA */
    RED = 4,           /* AA0000 */
    MAGENTA = 5,       /* AA00AA */
    BROWN = 6,         /* AA5500 */
    LIGHTGRAY = 7,     /* AAAAAA */
    DARKGRAY = 8,      /* 555555 */
    LIGHTBLUE = 9,     /* 5555FF */
    LIGHTGREEN = 10,   /* 55FF55 */
    LIGHTCYAN = 11,    /* 55FFFF */
    LIGHTRED = 12,     /* FF5555 */
    LIGHTMAGENTA = 13, /* FF55FF */
    YELLOW = 14,       /* FFFF55 */
    WHITE = 15         /* FFFFFF */
};

/* PLOTSHOW_COLOR_BYTE(v): the low 8 bits of the whole part of an
 * arithmetic value v, evaluated once, for the components of COLOR and RGB.
 * Integers keep their low 8 bits as they are (and stay constant
 * expressions); floating values are cut towards zero first, and a value
 * that is not a number or lies beyond the range of long long gives 0. */
#ifdef __cplusplus
extern "C++" {
template <class T>
constexpr T plotshow_color_whole(T v) { return v; } /* integers as they are */
constexpr long long plotshow_color_whole(double v)
{
    return v > -9.2e18 && v < 9.2e18 ? static_cast<long long>(v) : 0;
}
constexpr long long plotshow_color_whole(float v) { return plotshow_color_whole(static_cast<double>(v)); }
constexpr long long plotshow_color_whole(long double v)
{
    return v > -9.2e18L && v < 9.2e18L ? static_cast<long long>(v) : 0;
}
}
#define PLOTSHOW_COLOR_BYTE(v) (static_cast<int>(plotshow_color_whole(v) & 0xFF))
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
static inline long long plotshow_color_whole(long double v)
{
    return v > -9.2e18L && v < 9.2e18L ? (long long)v : 0;
}
#define PLOTSHOW_COLOR_BYTE(v)                                                                         \
    ((int)(_Generic((v), float: plotshow_color_whole(_Generic((v), float: (v), default: 0)),             \
                    double: plotshow_color_whole(_Generic((v), double: (v), default: 0)),                \
                    long double: plotshow_color_whole(_Generic((v), long double: (v), default: 0)),      \
                    default: (v)) &                                                                   \
           0xFF))
#else
#define PLOTSHOW_COLOR_BYTE(v) ((int)((v) & 0xFF)) /* integers only before C11 */
#endif

#endif /* PLOTSHOW_GRAPHICS_COLORS_H */
