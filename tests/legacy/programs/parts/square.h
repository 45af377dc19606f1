/* Declares square; no include guard is needed, since a repeated prototype is legal. */
int square(int n);
