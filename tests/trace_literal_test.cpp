// Trace strings are C string literals that read back as exactly the bytes
// the program passed: checked with a reader that follows C's rules (a hex
// escape takes every hex digit after it; adjacent literals join), and by
// the C compiler itself on a program made of written literals.
#include <graphics.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "program_run.h"
#include "test_support.h"
#include "trace.h"

using plotshow::testing::ScratchFolder;

namespace {

std::string written(const std::string& text)
{
    std::string out;
    plotshow::platform::append_c_literal(out, text.c_str());
    return out;
}

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads one or more adjacent C string literals, blanks allowed between
// them, as a C compiler does. False for anything C would reject or read
// as a value that does not fit a byte.
bool read_c_literals(std::string_view text, std::string& bytes)
{
    bytes.clear();
    std::size_t at = 0;
    bool any = false;
    for (;;) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        if (at == text.size())
            return any;
        if (text[at++] != '"')
            return false;
        any = true;
        for (;;) {
            if (at == text.size())
                return false;
            const char c = text[at++];
            if (c == '"')
                break;
            if (c == '\n')
                return false;
            if (c != '\\') {
                bytes += c;
                continue;
            }
            if (at == text.size())
                return false;
            const char e = text[at++];
            switch (e) {
            case '\\': case '"': case '\'': case '?': bytes += e; break;
            case 'n': bytes += '\n'; break;
            case 't': bytes += '\t'; break;
            case 'r': bytes += '\r'; break;
            case 'a': bytes += '\a'; break;
            case 'b': bytes += '\b'; break;
            case 'f': bytes += '\f'; break;
            case 'v': bytes += '\v'; break;
            case 'x': {
                long value = 0;
                int digits = 0;
                for (; at < text.size() && hex_value(text[at]) >= 0; ++at, ++digits) {
                    value = value * 16 + hex_value(text[at]);
                    if (value > 0xFF)
                        return false;
                }
                if (digits == 0)
                    return false;
                bytes += static_cast<char>(value);
                break;
            }
            default: {
                if (e < '0' || e > '7')
                    return false;
                int value = e - '0';
                for (int digits = 1; digits < 3 && at < text.size() && text[at] >= '0' && text[at] <= '7'; ++digits)
                    value = value * 8 + (text[at++] - '0');
                if (value > 0xFF)
                    return false;
                bytes += static_cast<char>(value);
            }
            }
        }
    }
}

// Every byte, alone and followed by each kind of byte that can follow an
// escape: hex digits of both cases, letters just past them, a blank, the
// escaped ones and another byte written as an escape.
std::vector<std::string> every_byte_with_followers()
{
    constexpr std::string_view followers("09afAFgGxX \\\"\n\t\x01\x7F\xFF");
    std::vector<std::string> texts;
    for (int b = 1; b < 256; ++b) {
        const std::string alone(1, static_cast<char>(b));
        texts.push_back(alone);
        for (char f : followers)
            texts.push_back(alone + f);
    }
    return texts;
}

TEST(TraceLiteral, EveryByteReadsBackExactlyWhateverFollowsIt)
{
    for (const std::string& text : every_byte_with_followers()) {
        const std::string literal = written(text);
        std::string back;
        ASSERT_TRUE(read_c_literals(literal, back)) << literal;
        ASSERT_EQ(back, text) << literal;
        EXPECT_EQ(literal.find(' ', 0) == std::string::npos, text.find(' ') == std::string::npos)
            << "no blank of its own: " << literal;
    }
}

// The written form: unchanged where no hex digit follows an escape, and a
// new literal joined on where one does.
TEST(TraceLiteral, WrittenForm)
{
    struct Case {
        std::string text;
        std::string literal;
    };
    const Case cases[] = {
        {" 3000.00", "\" 3000.00\""},
        {"c:\\gfx\\drvs", "\"c:\\\\gfx\\\\drvs\""},
        {"say \"hi\"\n\tthere", "\"say \\\"hi\\\"\\n\\tthere\""},
        {"\x01g", "\"\\x01g\""},
        {"\x7F\x80", "\"\\x7F\\x80\""},
        {std::string("\x01") + "A", "\"\\x01\"\"A\""},
        {std::string("\xFF") + "7 up", "\"\\xFF\"\"7 up\""},
        {std::string("\x1B") + "[1m", "\"\\x1B[1m\""},
        {std::string("\x01\x02") + "ab", "\"\\x01\\x02\"\"ab\""},
        {"", "\"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written(c.text), c.literal);
    std::string out;
    plotshow::platform::append_c_literal(out, nullptr);
    EXPECT_EQ(out, "null");
}

TEST(TraceLiteral, TraceLineOfACallWithSuchAString)
{
    plotshow::testing::GraphicsSession session;
    plotshow::testing::TraceCapture capture;
    const std::string text = std::string("\x01") + "F\x02";
    outtextxy(3, 4, text.c_str());
    EXPECT_EQ(capture.take(), std::vector<std::string>{"outtextxy(3,4,\"\\x01\"\"F\\x02\")"});
}

// The C compiler reads the written literals of every byte followed by a
// hex digit, and a few longer runs, and the program it makes compares
// them with the bytes they came from.
TEST(TraceLiteral, CompilerReadsBackTheWrittenLiterals)
{
    std::vector<std::string> texts;
    for (int b = 1; b < 256; ++b)
        for (const char* after : {"0", "7", "a", "F", "Fg", ""})
            texts.push_back(std::string(1, static_cast<char>(b)) + after);
    texts.push_back("\x01\x02\x03" "abc\x04" "5");
    ScratchFolder scratch;
    const std::string source = scratch.file("literals.c");
    {
        std::ofstream out(source);
        out << "#include <string.h>\nstruct c { const char *text; unsigned long size; unsigned char bytes[8]; };\n"
               "static const struct c cases[] = {\n";
        for (const std::string& text : texts) {
            out << "{" << written(text) << "," << text.size() << ",{";
            for (unsigned char b : text)
                out << static_cast<int>(b) << ",";
            out << "}},\n";
        }
        out << "};\nint main(void) {\n  for (unsigned i = 0; i < sizeof cases / sizeof cases[0]; ++i)\n"
               "    if (strlen(cases[i].text) != cases[i].size || memcmp(cases[i].text, cases[i].bytes, "
               "cases[i].size) != 0) return 1;\n  return 0;\n}\n";
    }
    const std::string program = scratch.file("literals");
    const std::string compile = std::string(PLOTSHOW_C_COMPILER) + " -std=c11 -Wall -pedantic-errors -Werror -o " +
                                program + " " + source;
    ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
    EXPECT_EQ(std::system(program.c_str()), 0) << "a literal reads back as other bytes than it was written from";
}

} // namespace
