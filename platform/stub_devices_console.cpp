// Placeholder until the devices and the console have their own files.
#include "console.h"
#include "devices.h"

namespace plotshow::platform {
int open_device(GraphicsState&) { return 0; }
int console_getch(GraphicsState&) { return -1; }
int console_kbhit(GraphicsState&) { return 0; }
} // namespace plotshow::platform
