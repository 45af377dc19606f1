/* legacy_prelude.h: what the old compilers' own libraries declared, forced
 * into every file of a legacy build (the wrappers and the CMake function
 * pass it with -include). graphics.h used alone never brings these names.
 *
 * The standard C headers stdio.h, stdlib.h, string.h and math.h are in
 * already, as old programs that called their functions undeclared expect.
 * A few names that today's C library adds to them beyond the old set
 * (getline, index, rindex and the Bessel functions y0, y1, yn, j0, j1, jn)
 * are kept out, so that programs may use them for their own variables and
 * functions; define PLOTSHOW_LEGACY_POSIX_NAMES to keep them declared.
 */
#ifndef PLOTSHOW_LEGACY_PRELUDE_H
#define PLOTSHOW_LEGACY_PRELUDE_H

/* The prelude is the build's, not the program's: a program compiled with
 * strict warnings of its own is not warned about the prelude's extensions. */
#if defined(__GNUC__)
#pragma GCC system_header
#endif

/* ---- Standard headers, with the later names kept out ----------------- */
#ifndef PLOTSHOW_LEGACY_POSIX_NAMES
#define getline plotshow_legacy_hidden_getline
#define index plotshow_legacy_hidden_index
#define rindex plotshow_legacy_hidden_rindex
#define y0 plotshow_legacy_hidden_y0
#define y1 plotshow_legacy_hidden_y1
#define yn plotshow_legacy_hidden_yn
#define j0 plotshow_legacy_hidden_j0
#define j1 plotshow_legacy_hidden_j1
#define jn plotshow_legacy_hidden_jn
#endif
#include <math.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#ifndef PLOTSHOW_LEGACY_POSIX_NAMES
#undef getline
#undef index
#undef rindex
#undef y0
#undef y1
#undef yn
#undef j0
#undef j1
#undef jn
#endif
#ifdef __cplusplus
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Numbers to text and back ---------------------------------------- */
char *itoa(int value, char *buffer, int radix);            /* radix 2..36; '-' only in radix 10; "" for another radix */
char *ltoa(long value, char *buffer, int radix);           /* as itoa, for long */
char *ultoa(unsigned long value, char *buffer, int radix); /* as itoa, never a sign */

/* ---- Letters ---------------------------------------------------------- */
char *strupr(char *text); /* ASCII letters to capitals in place; returns text */
char *strlwr(char *text); /* ASCII letters to small letters in place; returns text */

/* ---- Random numbers --------------------------------------------------- */
int plotshow_legacy_random_below(int limit); /* 0..limit-1 from rand(); 0 when limit < 1 */
void randomize(void);                        /* seeds rand() from the time of day */

/* ---- A line from standard input --------------------------------------- */
/* Reads a line without its newline into at most size bytes (the rest of
 * the line is read and dropped); size (size_t)-1 means unknown. NULL at end
 * of input before any character. Shares the buffer of scanf and getchar. */
char *plotshow_legacy_gets(char *buffer, size_t size);

#ifdef __cplusplus
}
#endif

/* gets(buffer): bounded by the buffer's size wherever the compiler knows it
 * (arrays, and allocations it can follow); unbounded, as it always was,
 * through a bare pointer. */
#if defined(__has_builtin)
#if __has_builtin(__builtin_dynamic_object_size)
#define PLOTSHOW_LEGACY_SIZE_OF(buffer) __builtin_dynamic_object_size((buffer), 1)
#endif
#endif
#ifndef PLOTSHOW_LEGACY_SIZE_OF
#if defined(__GNUC__)
#define PLOTSHOW_LEGACY_SIZE_OF(buffer) __builtin_object_size((buffer), 1)
#else
#define PLOTSHOW_LEGACY_SIZE_OF(buffer) ((size_t)-1)
#endif
#endif
#undef gets
#define gets(buffer) plotshow_legacy_gets((buffer), PLOTSHOW_LEGACY_SIZE_OF(buffer))

/* ---- random(n) beside the C library's random() ----------------------- */
/* A program may define its own random(int), and any other function of the
 * legacy build (randomize, itoa, gotoxy, clrscr, delay, sound, ...): the
 * library's are weak definitions, so the program's own is the one called. */
#ifdef __cplusplus
int random(int limit); // 0..limit-1
#else
/* random() is the C library's; random(n) is 0..n-1. */
#define PLOTSHOW_LEGACY_PICK(first, second, name, ...) name
#define random(...) \
    PLOTSHOW_LEGACY_PICK(_ __VA_OPT__(,) __VA_ARGS__, plotshow_legacy_random_below, random, )(__VA_ARGS__)
#endif

/* ---- max and min ------------------------------------------------------- */
/* The compile wrappers define PLOTSHOW_LEGACY_OWN_MAX or _MIN for a program
 * that defines its own function of that name. In the desktop dialect of
 * C++ they are macros, as the desktop's windows.h made them, so that a
 * program may also have a variable named min or max: max(a, b) is
 * plotshow_legacy_max(a, b) (also reached as std::max(a, b)), and every
 * other use of the name (max(), max({...}), std::max<T>) is left as it is. */
#if defined(__cplusplus) && defined(PLOTSHOW_LEGACY_DESKTOP_NAMES)
#include <cctype>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>
template <class A, class B>
constexpr std::common_type_t<A, B> plotshow_legacy_max(const A& a, const B& b)
{
    return a > b ? static_cast<std::common_type_t<A, B>>(a) : static_cast<std::common_type_t<A, B>>(b);
}
template <class A, class B>
constexpr std::common_type_t<A, B> plotshow_legacy_min(const A& a, const B& b)
{
    return a < b ? static_cast<std::common_type_t<A, B>>(a) : static_cast<std::common_type_t<A, B>>(b);
}
namespace std {
using ::plotshow_legacy_max;
using ::plotshow_legacy_min;
} // namespace std
// Two arguments pick the function above; any other count keeps the name.
#define PLOTSHOW_LEGACY_NINTH_(a, b, c, d, e, f, g, h, n, ...) n
#define PLOTSHOW_LEGACY_COUNT_(...) PLOTSHOW_LEGACY_NINTH_(__VA_ARGS__, OTHER, OTHER, OTHER, OTHER, OTHER, OTHER, TWO, OTHER, ~)
#define PLOTSHOW_LEGACY_JOIN_(a, b) a##b
#define PLOTSHOW_LEGACY_CHOOSE_(a, b) PLOTSHOW_LEGACY_JOIN_(a, b)
#define PLOTSHOW_LEGACY_MINMAX_TWO(name, a, b) plotshow_legacy_##name(a, b)
#define PLOTSHOW_LEGACY_MINMAX_OTHER(name, ...) name(__VA_ARGS__)
#if !defined(max) && !defined(PLOTSHOW_LEGACY_OWN_MAX)
#define max(...) PLOTSHOW_LEGACY_CHOOSE_(PLOTSHOW_LEGACY_MINMAX_, PLOTSHOW_LEGACY_COUNT_(__VA_ARGS__))(max, __VA_ARGS__)
#endif
#if !defined(min) && !defined(PLOTSHOW_LEGACY_OWN_MIN)
#define min(...) PLOTSHOW_LEGACY_CHOOSE_(PLOTSHOW_LEGACY_MINMAX_, PLOTSHOW_LEGACY_COUNT_(__VA_ARGS__))(min, __VA_ARGS__)
#endif
#elif defined(__cplusplus)
// The standard's own templates, so max(a, b) means the same with and
// without using namespace std; two arguments of different types give
// their common type, as the old macros did.
#ifndef PLOTSHOW_LEGACY_OWN_MAX
using std::max;
template <class A, class B, class = std::enable_if_t<!std::is_same<A, B>::value>>
constexpr std::common_type_t<A, B> max(const A& a, const B& b)
{
    return a < b ? static_cast<std::common_type_t<A, B>>(b) : static_cast<std::common_type_t<A, B>>(a);
}
#endif
#ifndef PLOTSHOW_LEGACY_OWN_MIN
using std::min;
template <class A, class B, class = std::enable_if_t<!std::is_same<A, B>::value>>
constexpr std::common_type_t<A, B> min(const A& a, const B& b)
{
    return b < a ? static_cast<std::common_type_t<A, B>>(b) : static_cast<std::common_type_t<A, B>>(a);
}
#endif
#else
#if !defined(max) && !defined(PLOTSHOW_LEGACY_OWN_MAX)
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#if !defined(min) && !defined(PLOTSHOW_LEGACY_OWN_MIN)
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#endif

/* ---- The dialect's names ------------------------------------------------ */
/* The compile wrappers and the CMake function define
 * PLOTSHOW_LEGACY_DESKTOP_NAMES for a program of the desktop dialect: its
 * graphics.h then brings in windows.h (Sleep, GetAsyncKeyState, RGB, BOOL,
 * TRUE and the rest) and, in C++, the string and stream headers, as the
 * desktop's own header did. A classic program sees none of them. */

/* ---- Memory models of the old machines: one flat space here ----------- */
#define far
#define near
#define huge
#define _far
#define _near
#define _huge

#endif /* PLOTSHOW_LEGACY_PRELUDE_H */
