/*
 * Defines square and includes its own header, so the compiler checks definition against
 * declaration.
 */
#include "square.h"

int square(int n) { return n * n; }
