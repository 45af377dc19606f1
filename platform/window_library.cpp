#include "window_library.h"

#include <dlfcn.h>

#include <cstdlib>

#include "never_destroyed.h"
#ifdef PLOTSHOW_HAVE_X11
#include "window_display_watch.h"
#endif

namespace plotshow::platform {
namespace {

constexpr const char* sdl_library_name = "libSDL2-2.0.so.0";
#ifdef PLOTSHOW_HAVE_X11
constexpr const char* x_library_name = "libX11.so.6";
#endif

bool named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

struct LoadedLibrary {
    WindowLibraryCalls calls;
    bool loaded = false;
    std::string failure;
};

std::string loader_error()
{
    const char* error = dlerror();
    return error != nullptr ? error : "unknown error";
}

// Looks every function up in the opened library; false, naming the first
// missing one, when the library is not the one the device was built for.
bool find_calls(void* sdl, WindowLibraryCalls& calls, std::string& why)
{
#define PLOTSHOW_WINDOW_FIND_CALL(name)                                                                                \
    calls.name##_call = reinterpret_cast<decltype(calls.name##_call)>(dlsym(sdl, #name));                              \
    if (calls.name##_call == nullptr) {                                                                                \
        why = std::string("the window library has no ") + #name;                                                       \
        return false;                                                                                                  \
    }
    PLOTSHOW_WINDOW_LIBRARY_CALLS(PLOTSHOW_WINDOW_FIND_CALL)
#undef PLOTSHOW_WINDOW_FIND_CALL
    return true;
}

// The libraries stay loaded until the program ends: SDL keeps threads and
// exit hooks of its own, and the window may be closed from an exit hook.
#ifdef PLOTSHOW_HAVE_X11
// Stands in for the X library's handler setter when that library is not
// there (a display without X): the watch then watches nothing.
WindowLibraryCalls::XIoErrorHandler no_x_library(WindowLibraryCalls::XIoErrorHandler) { return nullptr; }
#endif

LoadedLibrary load()
{
    LoadedLibrary result;
    const std::string file = window_library_file();
    void* sdl = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (sdl == nullptr) {
        result.failure = "cannot load the window library " + file + ": " + loader_error();
        return result;
    }
    if (!find_calls(sdl, result.calls, result.failure))
        return result;
#ifdef PLOTSHOW_HAVE_X11
    // SDL loads the X library itself when it uses X; the watch sets its
    // handler in that same library. Without it the watch is left out.
    result.calls.XSetIOErrorHandler_call = no_x_library;
    if (void* x = dlopen(x_library_name, RTLD_NOW | RTLD_LOCAL); x != nullptr) {
        if (void* found = dlsym(x, "XSetIOErrorHandler"); found != nullptr)
            result.calls.XSetIOErrorHandler_call =
                reinterpret_cast<WindowLibraryCalls::XIoErrorHandler (*)(WindowLibraryCalls::XIoErrorHandler)>(found);
        // Set once, before SDL starts, and kept while the library is.
        if (void* found = dlsym(x, "XSetErrorHandler"); found != nullptr)
            pass_over_wakeups_of_closed_windows(found);
    }
#endif
    result.loaded = true;
    return result;
}

const LoadedLibrary& loaded_library()
{
    // Built once, by whichever thread asks first, and never destroyed.
    static NeverDestroyed<LoadedLibrary> library{load()};
    return library.get();
}

} // namespace

std::string window_library_file()
{
    return named("GRAPHICS_WINDOW_LIBRARY") ? std::getenv("GRAPHICS_WINDOW_LIBRARY") : sdl_library_name;
}

bool window_display_named()
{
    return named("DISPLAY") || named("WAYLAND_DISPLAY") || named("SDL_VIDEODRIVER");
}

bool load_window_library(std::string& why)
{
    const LoadedLibrary& library = loaded_library();
    if (!library.loaded)
        why = library.failure;
    return library.loaded;
}

const WindowLibraryCalls& window_library_calls() { return loaded_library().calls; }

} // namespace plotshow::platform
