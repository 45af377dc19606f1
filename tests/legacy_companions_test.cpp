// The legacy companions' own functions: the old library's number and
// letter extras, random(n), gets, the register layout and mouse service of
// dos.h, and conio's cursor record and escape sequences on a terminal.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <conio.h>
#include <dos.h>
#include <graphics.h>

#include "standard_input.h"
#include "trace.h"

#include <legacy_prelude.h>

namespace {

using plotshow::testing::OpenFile;
using plotshow::testing::Pipe;
using plotshow::testing::PseudoTerminal;
using plotshow::testing::StandardInput;

// ---- itoa, ltoa, ultoa -----------------------------------------------------

struct NumberCase {
    long value;
    int radix;
    const char* text;
};

TEST(LegacyNumberText, ItoaWritesEveryRadixWithSmallLetters)
{
    // In radix 10 a negative value gets a minus sign; in the other radices tested its 32-bit
    // pattern is written as unsigned, so -1 in radix 16 is ffffffff. The remaining rows exercise
    // the digits: 1295 is 35 * 36 + 35, hence zz, and 100 is 2 * 49 + 0 * 7 + 2, hence 202.
    const NumberCase cases[] = {
        {0, 10, "0"},           {255, 2, "11111111"},   {255, 8, "377"},       {255, 16, "ff"},
        {35, 36, "z"},          {36, 36, "10"},         {-1234, 10, "-1234"},  {1295, 36, "zz"},
        {INT_MAX, 10, "2147483647"}, {INT_MIN, 10, "-2147483648"}, {100, 7, "202"}, {-1, 16, "ffffffff"},
        {-2, 2, "11111111111111111111111111111110"}, {INT_MIN, 16, "80000000"},
    };
    for (const NumberCase& c : cases) {
        // Starts with text in it, so a call that writes nothing fails the comparison. Forty bytes
        // leave room for the longest result, 32 binary digits and the null.
        char buffer[40] = "unchanged";
        EXPECT_EQ(itoa(static_cast<int>(c.value), buffer, c.radix), buffer);
        EXPECT_STREQ(buffer, c.text) << c.value << " in radix " << c.radix;
    }
}

TEST(LegacyNumberText, EveryRadixFrom2To36RoundTripsThroughStrtol)
{
    // For each radix, radix - 1 is the largest single digit and radix itself the first two-digit
    // number, "10", so both sides of the carry are tried.
    for (int radix = 2; radix <= 36; ++radix)
        for (const int value : {1, radix - 1, radix, 12345, INT_MAX}) {
            char buffer[40];
            itoa(value, buffer, radix);
            EXPECT_EQ(std::strtol(buffer, nullptr, radix), value) << buffer << " radix " << radix;
        }
}

TEST(LegacyNumberText, RadixOutsideTwoTo36GivesAnEmptyString)
{
    // The values 1 and 37 lie just outside the accepted range at either end. The buffer must still
    // be returned and terminated at its first character, replacing the old "xyz".
    for (const int radix : {-10, 0, 1, 37}) {
        char buffer[8] = "xyz";
        EXPECT_EQ(itoa(10, buffer, radix), buffer);
        EXPECT_STREQ(buffer, "") << radix;
    }
}

TEST(LegacyNumberText, LtoaAndUltoaUseTheWholeWidthOfLong)
{
    // The expected texts need a 64-bit long. The longest of them, ULONG_MAX in radix 2, takes 64
    // digits and the null.
    char buffer[80];
    EXPECT_STREQ(ltoa(LONG_MIN, buffer, 10), "-9223372036854775808");
    EXPECT_STREQ(ltoa(-255L, buffer, 16), "ffffffffffffff01");
    EXPECT_STREQ(ultoa(ULONG_MAX, buffer, 10), "18446744073709551615");
    EXPECT_EQ(std::string(ultoa(ULONG_MAX, buffer, 2)), std::string(64, '1'));
    EXPECT_STREQ(ultoa(0UL, buffer, 36), "0");
}

// ---- strupr and strlwr -----------------------------------------------------

TEST(LegacyLetters, ChangeAsciiLettersOnlyInPlace)
{
    // The characters @ [ ` { are the direct neighbours of A-Z and a-z in ASCII, so a range test
    // that is off by one would change them. The byte \xE9 is outside ASCII and must survive both
    // calls; its escape ends before z because z is not a hexadecimal digit.
    char text[] = "Hello, World 42 \xE9z@[`{";
    EXPECT_EQ(strupr(text), text);
    EXPECT_STREQ(text, "HELLO, WORLD 42 \xE9Z@[`{");
    EXPECT_EQ(strlwr(text), text);
    EXPECT_STREQ(text, "hello, world 42 \xE9z@[`{");
    // An array rather than a pointer to a literal, because the functions write into their
    // argument.
    char empty[] = "";
    EXPECT_STREQ(strupr(empty), "");
}

// ---- random(n) -------------------------------------------------------------

TEST(LegacyRandom, StaysInRangeReachesEveryValueAndFollowsSrand)
{
    std::srand(7);
    std::set<int> seen;
    // With ten possible values, 2000 draws make it practically impossible for a sound generator to
    // miss one, so the size check below does not depend on luck.
    for (int i = 0; i < 2000; ++i) {
        const int r = random(10);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 10);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 10u);
    std::srand(99);
    const int first = random(1000);
    const int second = random(1000);
    // Seeding again with 99 must replay the same two numbers, which shows that random(n) draws
    // from the sequence srand controls.
    std::srand(99);
    EXPECT_EQ(random(1000), first);
    EXPECT_EQ(random(1000), second);
    for (const int limit : {1, 0, -5})
        EXPECT_EQ(random(limit), 0) << limit;
    for (int i = 0; i < 200; ++i)
        ASSERT_LT(random(INT_MAX), INT_MAX);
    EXPECT_GE(random(), 0L); // the C library's own random() is still there
}

// ---- gets ------------------------------------------------------------------

TEST(LegacyGets, ReadsLinesStopsAtTheArraysSizeAndReportsTheEnd)
{
    Pipe keys;
    ASSERT_TRUE(keys.write("short\nmuch longer than eight\nlast"));
    // Without this the reader would never see end of file: the unterminated "last" and the final
    // call expecting nullptr would wait for more input.
    keys.close_write_end();
    const StandardInput in(keys.read_end());
    // The end-of-file flag of stdin is sticky and shared by the whole process, so it is cleared
    // before reading and again at the end for the tests that follow.
    std::clearerr(stdin);
    // This must stay an array: the calls pass no length, yet reading has to stop at eight bytes.
    char small[8];
    std::memset(small, '#', sizeof small);
    EXPECT_EQ(gets(small), small);
    EXPECT_STREQ(small, "short");
    EXPECT_EQ(gets(small), small); // seven characters and the null; the rest of the line is dropped
    EXPECT_STREQ(small, "much lo");
    EXPECT_EQ(gets(small), small); // the last line needs no newline
    EXPECT_STREQ(small, "last");
    EXPECT_EQ(gets(small), nullptr);
    std::clearerr(stdin);
}

// ---- dos.h -----------------------------------------------------------------

TEST(LegacyDos, ByteRegistersAreTheHalvesOfTheWordRegisters)
{
    union REGS r;
    r.x.ax = 0x1234;
    r.x.bx = 0x5678;
    r.x.cx = 0x9ABC;
    r.x.dx = 0xDEF0;
    EXPECT_EQ(r.h.al, 0x34);
    EXPECT_EQ(r.h.ah, 0x12);
    EXPECT_EQ(r.h.bl, 0x78);
    EXPECT_EQ(r.h.bh, 0x56);
    EXPECT_EQ(r.h.cl, 0xBC);
    EXPECT_EQ(r.h.ch, 0x9A);
    EXPECT_EQ(r.h.dl, 0xF0);
    EXPECT_EQ(r.h.dh, 0xDE);
    // Writing one half must leave the other alone: al keeps 0x34, so ax becomes 0x0134.
    r.h.ah = 0x01;
    EXPECT_EQ(r.x.ax, 0x0134);
    EXPECT_EQ(sizeof(struct WORDREGS), 16u);
}

TEST(LegacyDos, MouseServiceWithoutAMouseAndOtherInterrupts)
{
    int driver = VGA;
    int mode = VGAHI;
    initgraph(&driver, &mode, ""); // the null device of the tests has no mouse
    ASSERT_EQ(graphresult(), grOk);
    union REGS in;
    union REGS out;
    std::memset(&in, 0, sizeof in);
    in.x.ax = 0;
    EXPECT_EQ(int86(0x33, &in, &out), 0);
    EXPECT_EQ(out.x.ax, 0);
    EXPECT_EQ(out.x.cflag, 0);
    in.x.ax = 3;
    // The 77s are markers. Zeros in out then show that the service stored its answer there instead
    // of passing the input registers through.
    in.x.bx = in.x.cx = in.x.dx = 77;
    int86(0x33, &in, &out);
    EXPECT_EQ(out.x.bx, 0);
    EXPECT_EQ(out.x.cx, 0);
    EXPECT_EQ(out.x.dx, 0);
    for (const int function : {5, 6}) { // presses and releases: none
        in.x.ax = static_cast<unsigned short>(function);
        in.x.bx = 0;
        in.x.cx = in.x.dx = 77;
        int86(0x33, &in, &out);
        EXPECT_EQ(out.x.ax, 0);
        EXPECT_EQ(out.x.bx, 0);
        EXPECT_EQ(out.x.cx, 0);
        EXPECT_EQ(out.x.dx, 0);
        EXPECT_EQ(out.x.cflag, 0);
    }
    in.x.ax = 0x0E00;
    struct SREGS segments = {1, 2, 3, 4};
    EXPECT_EQ(int86x(0x10, &in, &out, &segments), 0x0E00); // an interrupt that is not served changes nothing
    EXPECT_EQ(out.x.cflag, 1);
    EXPECT_EQ(segments.ds, 4);
    closegraph();
}

// ---- conio.h ---------------------------------------------------------------

// Standard output sent to a file descriptor for the life of the object.
class StandardOutput {
public:
    // The order matters: the old descriptor is saved first, then text already buffered is flushed
    // to it, and only then is stdout redirected. Flushing later would send earlier output to fd.
    explicit StandardOutput(int fd) : saved_(dup(STDOUT_FILENO))
    {
        std::fflush(stdout);
        dup2(fd, STDOUT_FILENO);
    }
    ~StandardOutput()
    {
        // Buffered text has to go out while the descriptor still leads to the target; after dup2
        // it would reach the original output instead.
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    // A copy would restore and close the same saved descriptor a second time.
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

private:
    int saved_;
};

TEST(LegacyConio, CursorFollowsTheTextAndIgnoresPlacesOffTheScreen)
{
    const OpenFile sink("/dev/null", O_WRONLY);
    const StandardOutput out(sink.fd());
    // The cursor record outlives a single test, so it is brought to 1,1 before anything is
    // measured.
    clrscr();
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 1);
    cputs("abc");
    EXPECT_EQ(wherex(), 4);
    // The newline moves to column 1 of row 2, and the two letters then leave the cursor in column
    // 3.
    cprintf("%d\n%s", 42, "xy");
    EXPECT_EQ(wherex(), 3);
    EXPECT_EQ(wherey(), 2);
    // The backspace goes from column 3 to 2, and the tab from there to the next stop, column 9.
    putch('\b');
    putch('\t');
    EXPECT_EQ(wherex(), 9);
    gotoxy(80, 25);
    putch('z'); // past the last column: the next row, which at the bottom stays the bottom
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 25);
    // Each pair is one step outside the 80 by 25 screen on one side. A refused move leaves the
    // cursor where the wrap above put it.
    for (const auto& [x, y] : {std::pair{0, 5}, {81, 5}, {5, 0}, {5, 26}}) {
        gotoxy(x, y);
        EXPECT_EQ(wherex(), 1) << x << "," << y;
        EXPECT_EQ(wherey(), 25) << x << "," << y;
    }
    textcolor(YELLOW + BLINK);
    textbackground(BLUE);
    struct text_info info;
    gettextinfo(&info);
    // Blink is bit 7, the background sits in bits 4 to 6 and the foreground in the low four: 0x80
    // | 0x10 | 0x0E is 0x9E. lowvideo then clears only the intensity bit, turning yellow (14) into
    // brown (6), so 0x96.
    EXPECT_EQ(info.attribute, 0x80 | (BLUE << 4) | YELLOW);
    EXPECT_EQ(info.screenwidth, 80);
    lowvideo();
    gettextinfo(&info);
    EXPECT_EQ(info.attribute, 0x80 | (BLUE << 4) | BROWN);
    textmode(C80);
    gettextinfo(&info);
    EXPECT_EQ(info.attribute, 0x07);
    EXPECT_EQ(info.curx, 1);
    EXPECT_EQ(info.cury, 1);
}

TEST(LegacyConio, WithoutATerminalOnlyTheTextIsWritten)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        // The inner scope ends before the file is read, because the destructor is what flushes the
        // last text into it.
        const StandardOutput out(fileno(file));
        textcolor(RED);
        clrscr();
        cputs("hi");
        gotoxy(3, 3);
        clreol();
        cprintf("%d", 5);
        putch('!');
        textmode(C80);
    }
    std::rewind(file);
    char text[64] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    EXPECT_EQ(std::string(text, n), "hi5!");
}

TEST(LegacyConio, CgetsKeepsWithinItsBufferAndGetcheEchoes)
{
    Pipe keys;
    ASSERT_TRUE(keys.write("hex\blp me\nxy"));
    keys.close_write_end();
    const StandardInput in(keys.read_end());
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // The first byte passes in the capacity, null included; cgets puts the length in the second
    // and the text from the third on, so a capacity of 4 needs 2 + 4 bytes.
    char buffer[6] = {4, '#', '#', '#', '#', '#'}; // three characters and the null
    char* line = nullptr;
    int echoed_key = 0;
    int end = 0;
    {
        const StandardOutput out(fileno(file));
        // Typing "hex", backspace and "l" gives "hel", which fills the buffer; "p me" is dropped
        // without echo up to the newline. The results are checked after the scope, since a failure
        // message printed here would land in the file.
        line = cgets(buffer);
        echoed_key = getche();
        // Takes the y silently, which is why it is absent from the expected echo.
        getch();
        end = getche();
    }
    EXPECT_EQ(line, buffer + 2);
    EXPECT_STREQ(line, "hel");
    EXPECT_EQ(buffer[1], 3);
    EXPECT_EQ(echoed_key, 'x');
    EXPECT_EQ(end, -1);
    std::rewind(file);
    char text[64] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    EXPECT_EQ(std::string(text, n), "hex\b \blx"); // the echo of the kept keys, the rub-out, then getche's echo
}

// The companions' calls are traced under their own names; what they call
// inside (getche's getch and putch, cgets' echo) adds no line.
TEST(LegacyTrace, CompanionCallsAreTracedAsThemselvesAndTheirInnerCallsAreNot)
{
    Pipe keys;
    ASSERT_TRUE(keys.write("ab\nc"));
    keys.close_write_end();
    const StandardInput in(keys.read_end());
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    char buffer[5] = {4, 0, 0, 0, 0};
    union REGS regs = {};
    regs.x.ax = 3;
    plotshow::platform::trace_capture_begin();
    {
        const StandardOutput out(fileno(file));
        // The input is shared out in order: getche takes a (97), cgets takes b and the newline,
        // and _getch takes c (99).
        getche();
        cgets(buffer);
        gotoxy(3, 4);
        wherex();
        clrscr();
        cprintf("%d", 5);
        sound(440);
        nosound();
        int86(0x33, &regs, &regs);
        _getch();
    }
    const std::vector<std::string> lines = plotshow::platform::trace_capture_take();
    plotshow::platform::trace_capture_end();
    std::fclose(file);
    const std::vector<std::string> expected{
        "getche() = 97",
        "cgets() = \"b\"",
        "gotoxy(3,4)",
        "wherex() = 3",
        "clrscr()",
        "cprintf(\"%d\")",
        "sound(440)",
        "nosound()",
        "int86(51,{3,0,0,0}) = {3,0,0,0,0}",
        "_getch() = 99",
    };
    EXPECT_EQ(lines, expected);
}

TEST(LegacyConio, OnATerminalColoursAndPlacesAreEscapeSequences)
{
    const PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    {
        // Here stdout is a terminal, unlike in the tests above, and that is what makes the escape
        // sequences appear.
        const StandardOutput out(pty.terminal());
        textmode(C80);
        cputs("a");
        textcolor(RED);
        cputs("hi");
        gotoxy(5, 3);
        textcolor(WHITE);
        textbackground(BLUE);
        putch('x');
        clreol();
        textattr(LIGHTGRAY | BLINK);
        cprintf("%c", 'y');
        // Back to the default attribute, so the final clrscr needs no colour sequence and later
        // tests do not inherit the blinking.
        textattr(0x07);
        clrscr();
    }
    // Text in the default attribute is written bare, while any other is wrapped in its colours and
    // a reset. Colour numbers are translated to the terminal's order: RED (4) becomes 31, BLUE (1)
    // as background 44, and bright WHITE 97. gotoxy takes the column first but the sequence the
    // row, so gotoxy(5, 3) gives 3;5.
    EXPECT_EQ(pty.echoed(), "\033[2J\033[H"
                            "a"
                            "\033[0;31;40mhi\033[0m"
                            "\033[3;5H"
                            "\033[0;97;44mx\033[0m"
                            "\033[0;97;44m\033[K\033[0m"
                            "\033[0;37;40;5my\033[0m"
                            "\033[2J\033[H");
}

} // namespace
