// The window library (SDL2, with the X library for the display watch) is
// loaded when a window is first chosen, not when the program starts: a
// program that never opens a window never loads it, and a machine without
// it still has the png and null devices. The window device's files include
// this header in place of SDL.h, and each SDL call they make goes through
// the table of functions found in the loaded library. A call added to
// those files needs a line in the list and a #define below; without them
// the program does not link.
#pragma once

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <string>

struct _XDisplay;

// Every SDL function the window device calls.
#define PLOTSHOW_WINDOW_LIBRARY_CALLS(CALL)                                                                            \
    CALL(SDL_CreateRenderer)                                                                                           \
    CALL(SDL_CreateTexture)                                                                                            \
    CALL(SDL_CreateWindow)                                                                                             \
    CALL(SDL_DestroyRenderer)                                                                                          \
    CALL(SDL_DestroyTexture)                                                                                           \
    CALL(SDL_DestroyWindow)                                                                                            \
    CALL(SDL_GetCurrentVideoDriver)                                                                                    \
    CALL(SDL_GetDesktopDisplayMode)                                                                                    \
    CALL(SDL_GetDisplayUsableBounds)                                                                                   \
    CALL(SDL_GetError)                                                                                                 \
    CALL(SDL_GetGlobalMouseState)                                                                                      \
    CALL(SDL_GetKeyboardState)                                                                                         \
    CALL(SDL_GetMouseState)                                                                                            \
    CALL(SDL_GetWindowDisplayIndex)                                                                                    \
    CALL(SDL_GetWindowID)                                                                                              \
    CALL(SDL_GetWindowSize)                                                                                            \
    CALL(SDL_HideWindow)                                                                                               \
    CALL(SDL_InitSubSystem)                                                                                            \
    CALL(SDL_LockTexture)                                                                                              \
    CALL(SDL_PollEvent)                                                                                                \
    CALL(SDL_PumpEvents)                                                                                               \
    CALL(SDL_QueryTexture)                                                                                             \
    CALL(SDL_Quit)                                                                                                     \
    CALL(SDL_QuitSubSystem)                                                                                            \
    CALL(SDL_RenderClear)                                                                                              \
    CALL(SDL_RenderCopy)                                                                                               \
    CALL(SDL_RenderPresent)                                                                                            \
    CALL(SDL_SetHint)                                                                                                  \
    CALL(SDL_SetWindowPosition)                                                                                        \
    CALL(SDL_SetWindowSize)                                                                                            \
    CALL(SDL_SetWindowTitle)                                                                                           \
    CALL(SDL_ShowWindow)                                                                                               \
    CALL(SDL_StartTextInput)                                                                                           \
    CALL(SDL_UnlockTexture)                                                                                            \
    CALL(SDL_WaitEvent)                                                                                                \
    CALL(SDL_WaitEventTimeout)                                                                                         \
    CALL(SDL_WasInit)

namespace plotshow::platform {

// The functions of the loaded libraries, named as in SDL with "_call".
struct WindowLibraryCalls {
#define PLOTSHOW_WINDOW_CALL_POINTER(name) decltype(&::name) name##_call = nullptr;
    PLOTSHOW_WINDOW_LIBRARY_CALLS(PLOTSHOW_WINDOW_CALL_POINTER)
#undef PLOTSHOW_WINDOW_CALL_POINTER
    // The X library's handler of a broken connection, for the display watch.
    using XIoErrorHandler = int (*)(_XDisplay*);
    XIoErrorHandler (*XSetIOErrorHandler_call)(XIoErrorHandler) = nullptr;
};

// The file SDL2 is loaded from: GRAPHICS_WINDOW_LIBRARY when set and not
// empty, else the library's name, which the system's search finds.
std::string window_library_file();

// True when the environment names a display a window could open on
// (DISPLAY or WAYLAND_DISPLAY), or SDL's own driver choice
// (SDL_VIDEODRIVER). Without one no window can open, and the library is
// not loaded to find that out.
bool window_display_named();

// Loads the libraries once per process, from any thread; false, with the
// reason in why, when one cannot be loaded or lacks a function. A failed
// load is not tried again.
bool load_window_library(std::string& why);

// The loaded functions: only after load_window_library returned true.
const WindowLibraryCalls& window_library_calls();

} // namespace plotshow::platform

#define SDL_CreateRenderer (::plotshow::platform::window_library_calls().SDL_CreateRenderer_call)
#define SDL_CreateTexture (::plotshow::platform::window_library_calls().SDL_CreateTexture_call)
#define SDL_CreateWindow (::plotshow::platform::window_library_calls().SDL_CreateWindow_call)
#define SDL_DestroyRenderer (::plotshow::platform::window_library_calls().SDL_DestroyRenderer_call)
#define SDL_DestroyTexture (::plotshow::platform::window_library_calls().SDL_DestroyTexture_call)
#define SDL_DestroyWindow (::plotshow::platform::window_library_calls().SDL_DestroyWindow_call)
#define SDL_GetCurrentVideoDriver (::plotshow::platform::window_library_calls().SDL_GetCurrentVideoDriver_call)
#define SDL_GetDesktopDisplayMode (::plotshow::platform::window_library_calls().SDL_GetDesktopDisplayMode_call)
#define SDL_GetDisplayUsableBounds (::plotshow::platform::window_library_calls().SDL_GetDisplayUsableBounds_call)
#define SDL_GetError (::plotshow::platform::window_library_calls().SDL_GetError_call)
#define SDL_GetGlobalMouseState (::plotshow::platform::window_library_calls().SDL_GetGlobalMouseState_call)
#define SDL_GetKeyboardState (::plotshow::platform::window_library_calls().SDL_GetKeyboardState_call)
#define SDL_GetMouseState (::plotshow::platform::window_library_calls().SDL_GetMouseState_call)
#define SDL_GetWindowDisplayIndex (::plotshow::platform::window_library_calls().SDL_GetWindowDisplayIndex_call)
#define SDL_GetWindowID (::plotshow::platform::window_library_calls().SDL_GetWindowID_call)
#define SDL_GetWindowSize (::plotshow::platform::window_library_calls().SDL_GetWindowSize_call)
#define SDL_HideWindow (::plotshow::platform::window_library_calls().SDL_HideWindow_call)
#define SDL_InitSubSystem (::plotshow::platform::window_library_calls().SDL_InitSubSystem_call)
#define SDL_LockTexture (::plotshow::platform::window_library_calls().SDL_LockTexture_call)
#define SDL_PollEvent (::plotshow::platform::window_library_calls().SDL_PollEvent_call)
#define SDL_PumpEvents (::plotshow::platform::window_library_calls().SDL_PumpEvents_call)
#define SDL_QueryTexture (::plotshow::platform::window_library_calls().SDL_QueryTexture_call)
#define SDL_Quit (::plotshow::platform::window_library_calls().SDL_Quit_call)
#define SDL_QuitSubSystem (::plotshow::platform::window_library_calls().SDL_QuitSubSystem_call)
#define SDL_RenderClear (::plotshow::platform::window_library_calls().SDL_RenderClear_call)
#define SDL_RenderCopy (::plotshow::platform::window_library_calls().SDL_RenderCopy_call)
#define SDL_RenderPresent (::plotshow::platform::window_library_calls().SDL_RenderPresent_call)
#define SDL_SetHint (::plotshow::platform::window_library_calls().SDL_SetHint_call)
#define SDL_SetWindowPosition (::plotshow::platform::window_library_calls().SDL_SetWindowPosition_call)
#define SDL_SetWindowSize (::plotshow::platform::window_library_calls().SDL_SetWindowSize_call)
#define SDL_SetWindowTitle (::plotshow::platform::window_library_calls().SDL_SetWindowTitle_call)
#define SDL_ShowWindow (::plotshow::platform::window_library_calls().SDL_ShowWindow_call)
#define SDL_StartTextInput (::plotshow::platform::window_library_calls().SDL_StartTextInput_call)
#define SDL_UnlockTexture (::plotshow::platform::window_library_calls().SDL_UnlockTexture_call)
#define SDL_WaitEvent (::plotshow::platform::window_library_calls().SDL_WaitEvent_call)
#define SDL_WaitEventTimeout (::plotshow::platform::window_library_calls().SDL_WaitEventTimeout_call)
#define SDL_WasInit (::plotshow::platform::window_library_calls().SDL_WasInit_call)
#define XSetIOErrorHandler (::plotshow::platform::window_library_calls().XSetIOErrorHandler_call)
