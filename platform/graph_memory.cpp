// The library's own _graphgetmem and _graphfreemem. A program that defines
// these functions itself replaces them: they are weak, so a program's
// definition wins whether the library is linked statically or shared, and
// this file holds nothing else, so the linker never needs to pull it from
// the static library when the program provides both.
#include <graphics.h>

#include <cstdlib>

extern "C" __attribute__((weak)) void* _graphgetmem(unsigned size) { return std::malloc(size == 0 ? 1 : size); }

extern "C" __attribute__((weak)) void _graphfreemem(void* ptr, unsigned) { std::free(ptr); }
