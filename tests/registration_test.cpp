// Drivers and fonts linked in: the objects old programs register and the
// file names they install give the built-in drivers and fonts; anything
// else is refused with the interface's error codes. No file is opened.
#include <graphics.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

using plotshow::testing::TraceCapture;

namespace {

using Object = void (*)(void);

// One row of the tables that the driver test and the font test walk through: a near object, its
// far twin and the one number both must give. Drivers and fonts fit the same row because their
// objects share one function type.
struct Registered {
    const char* name;
    Object object;
    Object far_object;
    int number;
};

// An object of the right type that is none of the library's.
void foreign_object(void) {}

} // namespace

TEST(Registration, DriverObjectsGiveTheirDriverNumbers)
{
    // The EGAVGA object stands for more than one adapter, and the number expected for it is VGA,
    // not EGA.
    for (const Registered& r : {Registered{"EGAVGA", EGAVGA_driver, EGAVGA_driver_far, VGA},
                                Registered{"CGA", CGA_driver, CGA_driver_far, CGA},
                                Registered{"Herc", Herc_driver, Herc_driver_far, HERCMONO},
                                Registered{"ATT", ATT_driver, ATT_driver_far, ATT400},
                                Registered{"PC3270", PC3270_driver, PC3270_driver_far, PC3270},
                                Registered{"IBM8514", IBM8514_driver, IBM8514_driver_far, IBM8514}}) {
        EXPECT_EQ(registerbgidriver(r.object), r.number) << r.name;
        EXPECT_EQ(registerfarbgidriver(r.far_object), r.number) << r.name;
        EXPECT_EQ(registerbgidriver(r.far_object), r.number) << r.name << ": either form to either call";
    }
    // The compiler accepts all three, since they have the type of a driver object, so the library
    // has to refuse them at run time. The font object is one the library knows, but of the wrong
    // kind.
    for (const Object wrong : {Object{nullptr}, Object{foreign_object}, Object{triplex_font}}) {
        EXPECT_EQ(registerbgidriver(wrong), grInvalidDriver);
        // Read straight after the call it checks, before the far call below can set a result of
        // its own.
        EXPECT_EQ(graphresult(), grInvalidDriver);
        EXPECT_EQ(registerfarbgidriver(wrong), grInvalidDriver);
    }
}

TEST(Registration, FontObjectsGiveTheirFontNumbers)
{
    for (const Registered& r : {Registered{"triplex", triplex_font, triplex_font_far, TRIPLEX_FONT},
                                Registered{"small", small_font, small_font_far, SMALL_FONT},
                                Registered{"sansserif", sansserif_font, sansserif_font_far, SANS_SERIF_FONT},
                                Registered{"gothic", gothic_font, gothic_font_far, GOTHIC_FONT},
                                Registered{"script", script_font, script_font_far, SCRIPT_FONT},
                                Registered{"simplex", simplex_font, simplex_font_far, SIMPLEX_FONT},
                                Registered{"triplex script", triplex_script_font, triplex_script_font_far,
                                           TRIPLEX_SCR_FONT},
                                Registered{"complex", complex_font, complex_font_far, COMPLEX_FONT},
                                Registered{"european", european_font, european_font_far, EUROPEAN_FONT},
                                Registered{"bold", bold_font, bold_font_far, BOLD_FONT}}) {
        EXPECT_EQ(registerbgifont(r.object), r.number) << r.name;
        EXPECT_EQ(registerfarbgifont(r.far_object), r.number) << r.name;
    }
    // The mirror of the driver test: here a genuine driver object is the one of the wrong kind.
    for (const Object wrong : {Object{nullptr}, Object{foreign_object}, Object{CGA_driver}}) {
        EXPECT_EQ(registerbgifont(wrong), grInvalidFont);
        EXPECT_EQ(graphresult(), grInvalidFont);
        EXPECT_EQ(registerfarbgifont(wrong), grInvalidFont);
    }
}

TEST(Registration, FontFileNamesGiveTheBuiltInFonts)
{
    struct Case {
        const char* name;
        // Either a font number or a negative error code; the sign decides which graphresult is
        // expected below.
        int font;
    };
    // Letter case, a leading folder or drive and a missing extension make no difference, so
    // "a:simp.chr" and "SCRI" are both found. Another extension, a longer name such as
    // "TRIPLEX.CHR" or an empty base name is not.
    for (const Case c : {Case{"TRIP.CHR", TRIPLEX_FONT}, Case{"trip.chr", TRIPLEX_FONT}, Case{"Litt.Chr", SMALL_FONT},
                         Case{"c:\\tc\\bgi\\SANS.CHR", SANS_SERIF_FONT}, Case{"/home/me/fonts/goth.chr", GOTHIC_FONT},
                         Case{"SCRI", SCRIPT_FONT}, Case{"a:simp.chr", SIMPLEX_FONT}, Case{"TSCR.CHR", TRIPLEX_SCR_FONT},
                         Case{"LCOM.CHR", COMPLEX_FONT}, Case{"EURO.CHR", EUROPEAN_FONT}, Case{"BOLD.CHR", BOLD_FONT},
                         Case{"NOPE.CHR", grFontNotFound}, Case{"trip.bgi", grFontNotFound},
                         Case{"TRIPLEX.CHR", grFontNotFound}, Case{".CHR", grFontNotFound}, Case{"", grFontNotFound},
                         Case{"c:\\bgi\\", grFontNotFound}, Case{nullptr, grFontNotFound}}) {
        EXPECT_EQ(installuserfont(c.name), c.font) << (c.name != nullptr ? c.name : "null");
        // Graphics is never opened in this test, so even a successful install leaves
        // grNoInitGraph, while a failed one leaves its own code: "SCRI" gives the former,
        // "NOPE.CHR" gives grFontNotFound twice.
        EXPECT_EQ(graphresult(), c.font < 0 ? c.font : grNoInitGraph) << "closed graphics reports grNoInitGraph";
    }
}

// The steps build on each other and need a table with no user drivers in it at the start, as the
// trace test below does too: both expect 11 for their first new name.
TEST(Registration, UserDriversGetNumbersOfTheirOwn)
{
    // Names of built-in drivers give the built-in numbers and use up no place in the table, which
    // is why SVGA256 still gets 11.
    EXPECT_EQ(installuserdriver("EGAVGA", nullptr), VGA);
    EXPECT_EQ(installuserdriver("c:\\tc\\bgi\\cga.bgi", nullptr), CGA);
    EXPECT_EQ(installuserdriver("IBM8514.Bgi", nullptr), IBM8514);
    const int svga = installuserdriver("SVGA256", [] { return 0; });
    EXPECT_EQ(svga, 11);
    // Matched without regard to case or extension, and no second place is taken; the loop below
    // relies on nine being left.
    EXPECT_EQ(installuserdriver("svga256.bgi", nullptr), svga) << "the same driver, the same number";
    // Fills the remaining places: DRIVER1 gets 12 and DRIVER9 gets 20.
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(installuserdriver(("DRIVER" + std::to_string(i)).c_str(), nullptr), 11 + i);
    EXPECT_EQ(installuserdriver("ONE_TOO_MANY", nullptr), grError) << "the table holds ten";
    // A full table refuses new names only; a known name is still looked up.
    EXPECT_EQ(installuserdriver("DRIVER9", nullptr), 20) << "those installed keep their numbers";
    EXPECT_EQ(installuserdriver(nullptr, nullptr), grError);
    int driver = svga;
    int mode = 0;
    // The user number 11 goes in through driver, and initgraph overwrites it with the error code.
    initgraph(&driver, &mode, "");
    EXPECT_EQ(driver, grInvalidDriver) << "no such driver is built in";
}

TEST(Registration, TraceShowsTheObjectsByName)
{
    // Must be in place before the first call, and the whole list is compared, so an extra library
    // call in between would need its own entry.
    TraceCapture capture;
    registerbgidriver(EGAVGA_driver);
    registerfarbgifont(gothic_font_far);
    registerbgifont(foreign_object);
    registerbgidriver(nullptr);
    installuserfont("LITT.CHR");
    installuserdriver("SVGA16", nullptr);
    // A far object is traced under its near name, a foreign one as "unknown", and a null object as
    // null without quotes. The numbers are the return values: -13 is grInvalidFont and -4 is
    // grInvalidDriver.
    EXPECT_EQ(capture.take(),
              (std::vector<std::string>{"registerbgidriver(\"EGAVGA_driver\") = 9",
                                        "registerfarbgifont(\"gothic_font\") = 4", "registerbgifont(\"unknown\") = -13",
                                        "registerbgidriver(null) = -4", "installuserfont(\"LITT.CHR\") = 2",
                                        "installuserdriver(\"SVGA16\",0) = 11"}));
}
