/* Diagnostics name this file and the place in it. */
void main()
{
    int unused;
}
