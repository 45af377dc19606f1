// Drivers and fonts linked in. Every driver and font is built into the
// library, so the registration calls only recognise the objects and file
// names that old programs pass, and never open a file.

#include <graphics.h>

#include <array>
#include <cctype>
#include <exception>
#include <string>
#include <string_view>

#include "api_support.h"
#include "graphics_state.h"
#include "internal/failed_calls.h"
#include "trace.h"

using namespace plotshow::platform;

// The objects programs link in and pass to the registration calls. Their
// addresses are what the calls recognise; calling one does nothing.
#define PLOTSHOW_LINKED_OBJECT(name)                                                                                   \
    extern "C" void name(void) {}                                                                                      \
    extern "C" void name##_far(void) {}

PLOTSHOW_LINKED_OBJECT(EGAVGA_driver)
PLOTSHOW_LINKED_OBJECT(CGA_driver)
PLOTSHOW_LINKED_OBJECT(Herc_driver)
PLOTSHOW_LINKED_OBJECT(ATT_driver)
PLOTSHOW_LINKED_OBJECT(PC3270_driver)
PLOTSHOW_LINKED_OBJECT(IBM8514_driver)
PLOTSHOW_LINKED_OBJECT(triplex_font)
PLOTSHOW_LINKED_OBJECT(small_font)
PLOTSHOW_LINKED_OBJECT(sansserif_font)
PLOTSHOW_LINKED_OBJECT(gothic_font)
PLOTSHOW_LINKED_OBJECT(script_font)
PLOTSHOW_LINKED_OBJECT(simplex_font)
PLOTSHOW_LINKED_OBJECT(triplex_script_font)
PLOTSHOW_LINKED_OBJECT(complex_font)
PLOTSHOW_LINKED_OBJECT(european_font)
PLOTSHOW_LINKED_OBJECT(bold_font)

#undef PLOTSHOW_LINKED_OBJECT

namespace {

using LinkedObject = void (*)(void);

struct Linked {
    LinkedObject object;
    LinkedObject far_object;
    const char* name; // as the trace shows it
    const char* file; // the driver or font file it stands for, in small letters, without extension
    int number;       // driver or font number
};

const std::array<Linked, 6> drivers{{
    {EGAVGA_driver, EGAVGA_driver_far, "EGAVGA_driver", "egavga", VGA},
    {CGA_driver, CGA_driver_far, "CGA_driver", "cga", CGA},
    {Herc_driver, Herc_driver_far, "Herc_driver", "herc", HERCMONO},
    {ATT_driver, ATT_driver_far, "ATT_driver", "att", ATT400},
    {PC3270_driver, PC3270_driver_far, "PC3270_driver", "pc3270", PC3270},
    {IBM8514_driver, IBM8514_driver_far, "IBM8514_driver", "ibm8514", IBM8514},
}};

const std::array<Linked, 10> fonts{{
    {triplex_font, triplex_font_far, "triplex_font", "trip", TRIPLEX_FONT},
    {small_font, small_font_far, "small_font", "litt", SMALL_FONT},
    {sansserif_font, sansserif_font_far, "sansserif_font", "sans", SANS_SERIF_FONT},
    {gothic_font, gothic_font_far, "gothic_font", "goth", GOTHIC_FONT},
    {script_font, script_font_far, "script_font", "scri", SCRIPT_FONT},
    {simplex_font, simplex_font_far, "simplex_font", "simp", SIMPLEX_FONT},
    {triplex_script_font, triplex_script_font_far, "triplex_script_font", "tscr", TRIPLEX_SCR_FONT},
    {complex_font, complex_font_far, "complex_font", "lcom", COMPLEX_FONT},
    {european_font, european_font_far, "european_font", "euro", EUROPEAN_FONT},
    {bold_font, bold_font_far, "bold_font", "bold", BOLD_FONT},
}};

// Driver numbers given to installuserdriver's other names.
constexpr int first_user_driver = 11;

template <std::size_t N>
const Linked* find_object(const std::array<Linked, N>& table, LinkedObject object)
{
    if (object == nullptr)
        return nullptr;
    for (const Linked& l : table)
        if (l.object == object || l.far_object == object)
            return &l;
    return nullptr;
}

// One registration call: the object's number, or failure when it is none
// of the table's.
template <std::size_t N>
int register_object(const char* call, const std::array<Linked, N>& table, LinkedObject object, int failure)
{
    TraceLine trace(call);
    const Linked* found = find_object(table, object);
    trace.arg_string(found != nullptr ? found->name : object == nullptr ? nullptr : "unknown");
    const int v = found != nullptr ? found->number : failure;
    if (found == nullptr)
        state().result = failure;
    trace.result(v);
    return v;
}

// A file name reduced to what identifies it: no folder (either slash or a
// drive letter), no extension, small letters.
std::string file_key(const char* name, std::string_view extension)
{
    std::string_view n(name);
    const std::size_t slash = n.find_last_of("/\\:");
    if (slash != std::string_view::npos)
        n.remove_prefix(slash + 1);
    std::string key;
    for (char c : n)
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key.size() > extension.size() && key.ends_with(extension))
        key.resize(key.size() - extension.size());
    return key;
}

} // namespace

extern "C" int registerbgidriver(void (*driver)(void))
try {
    return register_object("registerbgidriver", drivers, driver, grInvalidDriver);
} catch (const std::exception&) {
    return failed_call(grNoLoadMem);
}

extern "C" int registerfarbgidriver(void (*driver)(void))
try {
    return register_object("registerfarbgidriver", drivers, driver, grInvalidDriver);
} catch (const std::exception&) {
    return failed_call(grNoLoadMem);
}

extern "C" int registerbgifont(void (*font)(void))
try {
    return register_object("registerbgifont", fonts, font, grInvalidFont);
} catch (const std::exception&) {
    return failed_call(grNoLoadMem);
}

extern "C" int registerfarbgifont(void (*font)(void))
try {
    return register_object("registerfarbgifont", fonts, font, grInvalidFont);
} catch (const std::exception&) {
    return failed_call(grNoLoadMem);
}

extern "C" int installuserdriver(const char* name, int (*detect)(void))
try {
    TraceLine trace("installuserdriver");
    trace.arg_string(name).arg(detect != nullptr ? 1 : 0);
    GraphicsState& s = state();
    // A built-in driver's file gives that driver; any other name gets a
    // number of its own, the same each time it is installed, as long as
    // the ten places of the old table last. Its detect function is never
    // called: DETECT always finds VGA.
    const std::string key = name != nullptr ? file_key(name, ".bgi") : std::string();
    int v = grError;
    for (const Linked& l : drivers)
        if (key == l.file)
            v = l.number;
    for (std::size_t i = 0; v == grError && !key.empty() && i < s.user_drivers.size(); ++i) {
        if (s.user_drivers[i].empty())
            s.user_drivers[i] = key;
        if (s.user_drivers[i] == key)
            v = first_user_driver + static_cast<int>(i);
    }
    if (v < 0)
        s.result = v;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(grNoLoadMem);
}

extern "C" int installuserfont(const char* name)
try {
    TraceLine trace("installuserfont");
    trace.arg_string(name);
    const std::string key = name != nullptr ? file_key(name, ".chr") : std::string();
    int v = grFontNotFound;
    for (const Linked& l : fonts)
        if (key == l.file)
            v = l.number;
    if (v < 0)
        state().result = v;
    trace.result(v);
    return v;
} catch (const std::exception&) {
    return failed_call(grNoLoadMem);
}
