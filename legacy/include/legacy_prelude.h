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
#ifdef __cplusplus
inline int random(int limit) { return plotshow_legacy_random_below(limit); } // 0..limit-1
#else
/* random() is the C library's; random(n) is 0..n-1. */
#define PLOTSHOW_LEGACY_PICK(first, second, name, ...) name
#define random(...) \
    PLOTSHOW_LEGACY_PICK(_ __VA_OPT__(,) __VA_ARGS__, plotshow_legacy_random_below, random, )(__VA_ARGS__)
#endif

/* ---- max and min ------------------------------------------------------- */
#ifdef __cplusplus
// The standard's own templates, so max(a, b) means the same with and
// without using namespace std; two arguments of different types give
// their common type, as the old macros did.
using std::max;
using std::min;
template <class A, class B, class = std::enable_if_t<!std::is_same_v<A, B>>>
constexpr std::common_type_t<A, B> max(const A& a, const B& b)
{
    return a < b ? static_cast<std::common_type_t<A, B>>(b) : static_cast<std::common_type_t<A, B>>(a);
}
template <class A, class B, class = std::enable_if_t<!std::is_same_v<A, B>>>
constexpr std::common_type_t<A, B> min(const A& a, const B& b)
{
    return b < a ? static_cast<std::common_type_t<A, B>>(b) : static_cast<std::common_type_t<A, B>>(a);
}
#else
#ifndef max
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#endif

/* ---- The desktop's calls with graphics.h ------------------------------ */
/* graphics.h brings in windows.h (Sleep, GetAsyncKeyState, RGB, BOOL and
 * the rest) when this is defined, as the desktop's own header did. */
#define PLOTSHOW_LEGACY_DESKTOP_NAMES 1

/* ---- Memory models of the old machines: one flat space here ----------- */
#define far
#define near
#define huge
#define _far
#define _near
#define _huge

#endif /* PLOTSHOW_LEGACY_PRELUDE_H */
