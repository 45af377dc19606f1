// Draws, then throws an exception that nothing catches.
#include <graphics.h>

#include <stdexcept>

int main()
{
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    outtextxy(10, 10, "About to throw");
    delay(50);
    throw std::runtime_error("nobody catches this");
}
