/* main with its arguments and nothing to return; a quoted include found
 * beside this file. */
#include "parts/square.h"

void
main(int argc, char **argv)
{
    printf("%d arguments, last %s, square %d\n", argc - 1, argv[argc - 1], square(argc));
}
