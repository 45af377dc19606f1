// The text console: conio's output, cursor and colours. Escape sequences
// go out only when standard output is a terminal; otherwise the text alone
// is written and the record still follows the cursor.
#include "text_console.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include <conio.h>
#include "replaceable.h"
#include "trace.h"

namespace plotshow::legacy {
namespace {

// The old colour numbers (blue, green, red bits) in the order of the
// terminal's colours (red, green, blue bits).
constexpr std::array<int, 8> terminal_colour = {0, 4, 2, 6, 1, 5, 3, 7};

// The select-graphic-rendition sequence that shows an attribute; empty for
// the normal attribute, which leaves the terminal's own colours.
std::string rendition(unsigned char attribute)
{
    // The empty result also tells the callers that no reset sequence has to follow their text.
    if (attribute == normal_attribute)
        return {};
    const int text = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    // The leading 0 clears whatever an earlier sequence set, so only the parts named here are in
    // force. Attribute 0x1E has text 14 and background 1: 14 is a bright colour, so 90 +
    // terminal_colour[6] gives 93, and 40 + terminal_colour[1] gives 44, which makes
    // "\033[0;93;44m".
    std::string s = "\033[0;";
    s += std::to_string((text >= 8 ? 90 : 30) + terminal_colour[static_cast<std::size_t>(text & 7)]);
    s += ';';
    s += std::to_string(40 + terminal_colour[static_cast<std::size_t>(background)]);
    if ((attribute & BLINK) != 0)
        s += ";5";
    s += 'm';
    return s;
}

// Leaves the bytes in stdout's buffer; the callers flush once, after their last sequence.
void emit(std::string_view bytes)
{
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

// On the last row only the column changes: the terminal scrolls there and its cursor stays on that
// row.
void next_row(TextConsole& console)
{
    console.x = 1;
    if (console.y < console_rows)
        ++console.y;
}

// Moves the recorded cursor as the terminal moves its own over one byte.
void advance(TextConsole& console, char c)
{
    switch (c) {
    case '\n':
        next_row(console);
        break;
    case '\r':
        console.x = 1;
        break;
    case '\b':
        // Stops at column 1 and does not go back to the row above.
        if (console.x > 1)
            --console.x;
        break;
    case '\t':
        // Tab stops are columns 9, 17, 25 and so on: from column 10, 9 / 8 * 8 + 9 gives 17. From
        // column 75 the sum is 81, which is held to 80.
        console.x = std::min(console_columns, (console.x - 1) / 8 * 8 + 9);
        break;
    case '\a':
        break;
    default:
        // Each byte counts as one column. One written in column 80 puts the record at column 1 of
        // the next row, so x does not pass console_columns.
        if (console.x == console_columns)
            next_row(console);
        else
            ++console.x;
        break;
    }
}

// Masks rather than limits: colour 9 with mask 0x07 becomes 1, not 7.
int clamp_colour(int colour, int mask) { return colour & mask; }

} // namespace

// Built at the first call and then shared by all the conio functions below, so a colour set by one
// is used by the next.
TextConsole& text_console()
{
    static TextConsole console;
    return console;
}

bool console_is_terminal() { return isatty(STDOUT_FILENO) != 0; }

// Colours are switched on just before the text and off just after it, so output that the program
// writes by other means, such as printf, keeps the terminal's own colours.
void console_write(TextConsole& console, std::string_view text)
{
    const bool terminal = console_is_terminal();
    const std::string on = terminal ? rendition(console.attribute) : std::string();
    emit(on);
    emit(text);
    if (!on.empty())
        emit("\033[0m");
    // Runs without a terminal too, so wherex and wherey give the same answers when the output goes
    // to a file.
    for (const char c : text)
        advance(console, c);
    // Shows the text at once, even when no newline ends it.
    std::fflush(stdout);
}

void console_clear(TextConsole& console)
{
    if (console_is_terminal()) {
        // The colours go out before the erase sequence, because a terminal that erases with the
        // current background fills the screen with the one in force at that moment.
        const std::string on = rendition(console.attribute);
        emit(on);
        emit("\033[2J\033[H");
        if (!on.empty())
            emit("\033[0m");
        std::fflush(stdout);
    }
    // Outside the test for a terminal, so the record goes home in either case.
    console.x = 1;
    console.y = 1;
}

} // namespace plotshow::legacy

using namespace plotshow::legacy;
using plotshow::platform::TraceLine;

// ---- Output and cursor ---------------------------------------------------

extern "C" PLOTSHOW_REPLACEABLE int putch(int c)
{
    TraceLine trace("putch");
    trace.arg(c);
    const char byte = static_cast<char>(c);
    console_write(text_console(), std::string_view(&byte, 1));
    return c;
}

extern "C" PLOTSHOW_REPLACEABLE int cputs(const char* text)
{
    TraceLine trace("cputs");
    trace.arg_string(text);
    if (text == nullptr)
        return 0;
    const std::string_view s(text);
    console_write(text_console(), s);
    // The last character goes through unsigned char, so one above 127 is not returned as a
    // negative number.
    return s.empty() ? 0 : static_cast<unsigned char>(s.back());
}

// The trace shows the format, not the text it made.
extern "C" PLOTSHOW_REPLACEABLE int cprintf(const char* format, ...)
{
    TraceLine trace("cprintf");
    trace.arg_string(format);
    if (format == nullptr)
        return 0;
    std::va_list args;
    va_start(args, format);
    // Measuring uses up args, so the second vsnprintf call needs a copy of its own, made before
    // the first call.
    std::va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // A negative n is a formatting error and 0 is empty text; both go back unwritten, and the
    // copied list still has to be ended on this path.
    if (n <= 0) {
        va_end(again);
        return n;
    }
    // One more byte for the null that vsnprintf adds; the view passed on leaves it out.
    std::vector<char> text(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    console_write(text_console(), std::string_view(text.data(), static_cast<std::size_t>(n)));
    return n;
}

extern "C" PLOTSHOW_REPLACEABLE void clrscr(void)
{
    TraceLine trace("clrscr");
    console_clear(text_console());
}

extern "C" PLOTSHOW_REPLACEABLE void clreol(void)
{
    TraceLine trace("clreol");
    TextConsole& console = text_console();
    // The cursor does not move, so without a terminal there is nothing to send and nothing to
    // record.
    if (!console_is_terminal())
        return;
    const std::string on = rendition(console.attribute);
    emit(on);
    emit("\033[K");
    if (!on.empty())
        emit("\033[0m");
    std::fflush(stdout);
}

extern "C" PLOTSHOW_REPLACEABLE void gotoxy(int x, int y)
{
    TraceLine trace("gotoxy");
    trace.arg(x).arg(y);
    // A position outside the screen is ignored whole, so x and y keep their ranges and neither
    // changes alone.
    if (x < 1 || x > console_columns || y < 1 || y > console_rows)
        return;
    TextConsole& console = text_console();
    console.x = x;
    console.y = y;
    if (console_is_terminal()) {
        // The sequence takes the row first, the reverse of this function's arguments.
        std::fprintf(stdout, "\033[%d;%dH", y, x);
        std::fflush(stdout);
    }
}

extern "C" PLOTSHOW_REPLACEABLE int wherex(void)
{
    TraceLine trace("wherex");
    // Answers from the record; the terminal is not asked.
    const int v = text_console().x;
    trace.result(v);
    return v;
}

extern "C" PLOTSHOW_REPLACEABLE int wherey(void)
{
    TraceLine trace("wherey");
    const int v = text_console().y;
    trace.result(v);
    return v;
}

// ---- Colours of the text -------------------------------------------------

extern "C" PLOTSHOW_REPLACEABLE void textcolor(int color)
{
    TraceLine trace("textcolor");
    trace.arg(color);
    TextConsole& console = text_console();
    // Keeps the background bits and replaces the text colour together with the blink bit:
    // attribute 0x1F with colour 0x8C becomes 0x10 | 0x8C = 0x9C. A colour without the top bit
    // therefore ends blinking.
    console.attribute = static_cast<unsigned char>((console.attribute & 0x70) | clamp_colour(color, 0x8F));
}

extern "C" PLOTSHOW_REPLACEABLE void textbackground(int color)
{
    TraceLine trace("textbackground");
    trace.arg(color);
    TextConsole& console = text_console();
    // Keeps the text colour and the blink bit: attribute 0x9C with background 2 becomes 0x8C |
    // 0x20 = 0xAC.
    console.attribute = static_cast<unsigned char>((console.attribute & 0x8F) | (clamp_colour(color, 0x07) << 4));
}

extern "C" PLOTSHOW_REPLACEABLE void textattr(int attribute)
{
    TraceLine trace("textattr");
    trace.arg(attribute);
    text_console().attribute = static_cast<unsigned char>(attribute & 0xFF);
}

extern "C" PLOTSHOW_REPLACEABLE void highvideo(void)
{
    TraceLine trace("highvideo");
    // Sets the brightness bit of the text colour alone, so 0x07 becomes 0x0F; lowvideo clears the
    // same bit.
    text_console().attribute |= 0x08;
}

extern "C" PLOTSHOW_REPLACEABLE void lowvideo(void)
{
    TraceLine trace("lowvideo");
    text_console().attribute &= static_cast<unsigned char>(~0x08u);
}

extern "C" PLOTSHOW_REPLACEABLE void normvideo(void)
{
    TraceLine trace("normvideo");
    text_console().attribute = normal_attribute;
}

extern "C" PLOTSHOW_REPLACEABLE void textmode(int mode)
{
    TraceLine trace("textmode");
    trace.arg(mode);
    TextConsole& console = text_console();
    // Has to be read before previous_mode is overwritten below. From mode 3, textmode(1) leaves 3
    // as the previous mode; textmode(LASTMODE) then returns to 3 and leaves 1, so repeated calls
    // swap the two.
    const unsigned char chosen = mode == LASTMODE ? console.previous_mode : static_cast<unsigned char>(mode & 0xFF);
    console.previous_mode = console.mode;
    console.mode = chosen;
    // Set before the clearing, which uses the attribute in force.
    console.attribute = normal_attribute;
    console_clear(console);
}

extern "C" PLOTSHOW_REPLACEABLE void gettextinfo(struct text_info* info)
{
    TraceLine trace("gettextinfo");
    if (info == nullptr)
        return;
    const TextConsole& console = text_console();
    // The window is reported as the whole screen, with corners counted from 1.
    info->winleft = 1;
    info->wintop = 1;
    info->winright = console_columns;
    info->winbottom = console_rows;
    info->attribute = console.attribute;
    info->normattr = normal_attribute;
    info->currmode = console.mode;
    info->screenheight = console_rows;
    info->screenwidth = console_columns;
    // The record's ranges, up to 80 and 25, fit in a byte.
    info->curx = static_cast<unsigned char>(console.x);
    info->cury = static_cast<unsigned char>(console.y);
}
