/* mem.h: the memory functions, which the C library declares in string.h. */
#ifndef PLOTSHOW_MEM_H
#define PLOTSHOW_MEM_H

#include <string.h>

#endif /* PLOTSHOW_MEM_H */
