// The functions that old programs sometimes wrote themselves (random,
// gotoxy, clrscr, sound, itoa, ...) are weak definitions: a program that
// defines one of them links, and its own definition is the one called,
// from its code and from ours.
#pragma once

#define PLOTSHOW_REPLACEABLE __attribute__((weak))
