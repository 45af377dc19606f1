// Keys as the old machines gave them, decoded from standard input: the
// bytes of a file or a pipe, and a terminal's escape sequences for the keys
// without a character code (0, then the scan code); and the one buffer
// that getch, kbhit, scanf, getchar and cin share.
#include <graphics.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "program_run.h"
#include "standard_input.h"

using plotshow::testing::OpenFile;
using plotshow::testing::Pipe;
using plotshow::testing::ScratchFolder;
using plotshow::testing::StandardInput;

namespace {

struct KeyCase {
    const char* name;
    std::string bytes;
    std::vector<int> keys; // what getch gives, then -1
};

const std::vector<KeyCase>& key_cases()
{
    static const std::vector<KeyCase> cases{
        {"line feed is Enter", "\n", {13}},
        {"CR LF is one Enter", "a\r\nb", {'a', 13, 'b'}},
        {"CR CR is two", "\r\r", {13, 13}},
        {"DEL is Backspace", "\x7f\b", {8, 8}},
        {"Tab", "\t", {9}},
        {"lone Escape", "\x1b", {27}},
        {"Escape then a key", "\x1bx", {27, 'x'}},
        {"Escape twice then an arrow", "\x1b\x1b[A", {27, 0, KEY_UP}},
        {"arrows", "\x1b[A\x1b[B\x1b[D\x1b[C", {0, KEY_UP, 0, KEY_DOWN, 0, KEY_LEFT, 0, KEY_RIGHT}},
        {"application arrows", "\x1bOA\x1bOD", {0, KEY_UP, 0, KEY_LEFT}},
        {"Home and End", "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
         {0, KEY_HOME, 0, KEY_END, 0, KEY_HOME, 0, KEY_END, 0, KEY_HOME, 0, KEY_END, 0, KEY_HOME, 0, KEY_END}},
        {"editing keys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {0, KEY_INSERT, 0, KEY_DELETE, 0, KEY_PGUP, 0, KEY_PGDN}},
        {"F1 to F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {0, KEY_F1, 0, KEY_F2, 0, KEY_F3, 0, KEY_F4}},
        {"F5 to F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
         {0, KEY_F5, 0, KEY_F6, 0, KEY_F7, 0, KEY_F8, 0, KEY_F9, 0, KEY_F10}},
        {"modifiers ignored", "\x1b[1;5A\x1b[1;2P\x1b[15;5~\x1b[3;3~", {0, KEY_UP, 0, KEY_F1, 0, KEY_F5, 0, KEY_DELETE}},
        {"Linux console F1 and F5", "\x1b[[A\x1b[[E", {0, KEY_F1, 0, KEY_F5}},
        {"sequences of no old key are dropped", "\x1b[Z\x1b[99~q", {'q'}},
        {"sequence cut short by the end", "\x1b[1;", {27, '[', '1', ';'}},
        {"bytes above 127 are keys", "\xe9", {0xe9}},
    };
    return cases;
}

void expect_keys(const KeyCase& c)
{
    for (const int key : c.keys)
        EXPECT_EQ(getch(), key);
    EXPECT_EQ(getch(), -1);
}

TEST(ConsoleKeys, FromAFile)
{
    ScratchFolder scratch;
    for (const KeyCase& c : key_cases()) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch.file("keys");
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        std::fclose(f);
        const OpenFile file(path.c_str(), O_RDONLY);
        const StandardInput input(file.fd());
        expect_keys(c);
    }
}

TEST(ConsoleKeys, FromAPipeWrittenAtOnce)
{
    for (const KeyCase& c : key_cases()) {
        SCOPED_TRACE(c.name);
        Pipe keys;
        const StandardInput input(keys.read_end());
        ASSERT_TRUE(keys.write(c.bytes));
        keys.close_write_end();
        expect_keys(c);
    }
}

TEST(ConsoleKeys, ScanCodeWaitsAsAKeyAndAnEscapeWithNothingAfterItIsLone)
{
    Pipe keys;
    const StandardInput input(keys.read_end());
    ASSERT_TRUE(keys.write("\x1b[B"));
    ASSERT_NE(kbhit(), 0);
    EXPECT_EQ(getch(), 0);
    EXPECT_NE(kbhit(), 0) << "the scan code waits for the next getch";
    EXPECT_EQ(getch(), KEY_DOWN);
    EXPECT_EQ(kbhit(), 0);
    // From a pipe the rest of a sequence is there or not: an Escape alone
    // in the pipe is Escape, and what comes later is a key of its own.
    ASSERT_TRUE(keys.write("\x1b"));
    EXPECT_EQ(getch(), 27);
    ASSERT_TRUE(keys.write("[A"));
    EXPECT_EQ(getch(), '[');
    EXPECT_EQ(getch(), 'A');
}

// ---- One buffer with scanf, getchar and cin ----------------------------

TEST(SharedInput, GetchAndScanfTakeTheFileInOrder)
{
    ScratchFolder scratch;
    const std::string path = scratch.file("input");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("12 34\nab\x1b[Acd", f);
    std::fclose(f);
    const OpenFile file(path.c_str(), O_RDONLY);
    const StandardInput input(file.fd());

    int number = 0;
    ASSERT_EQ(std::scanf("%d", &number), 1);
    EXPECT_EQ(number, 12);
    EXPECT_EQ(getch(), ' ') << "the byte scanf read ahead is not lost";
    ASSERT_EQ(std::scanf("%d", &number), 1);
    EXPECT_EQ(number, 34);
    EXPECT_EQ(getch(), 13);
    EXPECT_EQ(std::getchar(), 'a');
    EXPECT_NE(kbhit(), 0);
    EXPECT_EQ(getch(), 'b');
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), KEY_UP);
    char c = 0;
    std::cin >> c;
    EXPECT_EQ(c, 'c');
    EXPECT_EQ(getch(), 'd');
    EXPECT_EQ(getch(), -1);
}

TEST(SharedInput, KbhitCountsBytesAlreadyInStdiosBuffer)
{
    // The pipe stays open and empty, so only stdio's buffer holds bytes:
    // a poll of the descriptor alone would see none.
    Pipe keys;
    const StandardInput input(keys.read_end());
    ASSERT_TRUE(keys.write("7 xy"));
    int number = 0;
    ASSERT_EQ(std::scanf("%d", &number), 1);
    EXPECT_EQ(number, 7);
    EXPECT_NE(kbhit(), 0);
    EXPECT_EQ(getch(), ' ');
    EXPECT_EQ(getch(), 'x');
    // A pushed-back byte that differs from the one read sits apart from
    // the buffer; once it is taken the rest of the buffer still counts.
    EXPECT_EQ(std::ungetc('Z', stdin), 'Z');
    EXPECT_NE(kbhit(), 0);
    EXPECT_EQ(getch(), 'Z');
    EXPECT_NE(kbhit(), 0) << "'y' is still in the buffer";
    EXPECT_EQ(getch(), 'y');
    EXPECT_EQ(kbhit(), 0);
}

} // namespace
