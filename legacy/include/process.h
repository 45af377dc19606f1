/* process.h: exit, abort and system, which the C library declares in
 * stdlib.h. */
#ifndef PLOTSHOW_PROCESS_H
#define PLOTSHOW_PROCESS_H

#include <stdlib.h>

#endif /* PLOTSHOW_PROCESS_H */
