/* alloc.h: the old memory functions. Memory is flat here, so the far
 * forms are the ordinary ones. */
#ifndef PLOTSHOW_ALLOC_H
#define PLOTSHOW_ALLOC_H

#include <stdlib.h>

#define farmalloc(bytes) malloc(bytes)                  /* malloc */
#define farcalloc(count, bytes) calloc((count), (bytes)) /* calloc */
#define farrealloc(block, bytes) realloc((block), (bytes)) /* realloc */
#define farfree(block) free(block)                      /* free */

#endif /* PLOTSHOW_ALLOC_H */
