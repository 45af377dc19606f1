// Keys as the old machines gave them, decoded from standard input: the
// bytes of a file or a pipe, and a terminal's escape sequences for the keys
// without a character code (0, then the scan code); and line input
// (scanf, getchar, fgets, cin), which takes whole lines, beside them.
#include <graphics.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "child_cases.h"
#include "program_run.h"
#include "standard_input.h"

using plotshow::testing::ChildCase;
using plotshow::testing::OpenFile;
using plotshow::testing::Pipe;
using plotshow::testing::ScratchFolder;
using plotshow::testing::StandardInput;

namespace {

// ---- Children: line input before the first key ------------------------

// In a fresh process, reads standard input from the file that
// LINE_INPUT_FILE names, so that stdio reads it before getch first runs.
void take_input_file()
{
    const char* path = std::getenv("LINE_INPUT_FILE");
    const int fd = path != nullptr ? open(path, O_RDONLY) : -1;
    if (fd >= 0) {
        dup2(fd, STDIN_FILENO);
        close(fd);
    }
}

void scanf_then_keys()
{
    take_input_file();
    int first = 0;
    int second = 0;
    const int got_first = std::scanf("%d", &first);
    const int key = getch();
    const int got_second = std::scanf("%d", &second);
    const int left = std::getchar();
    const int last = getch();
    std::printf("%d %d %d %d %d %d %d %d\n", got_first, first, key, got_second, second, left, last, getch());
}

void cin_then_keys()
{
    take_input_file();
    int first = 0;
    int second = 0;
    std::cin >> first;
    const int key = getch();
    std::cin >> second;
    const int left = std::cin.get();
    const int last = getch();
    std::printf("%d %d %d %d %d %d\n", first, key, second, left, last, getch());
}

void getchar_mid_line_then_keys()
{
    take_input_file();
    const int first = std::getchar();
    const int key = getch();
    char rest[16] = {};
    const char* got = std::fgets(rest, sizeof rest, stdin);
    std::printf("%c %c [%s] %d\n", first, key, got != nullptr ? rest : "none", getch());
}

const ChildCase child_cases[] = {
    {"scanf_then_keys", scanf_then_keys},
    {"cin_then_keys", cin_then_keys},
    {"getchar_mid_line_then_keys", getchar_mid_line_then_keys},
};
const bool child_checked = plotshow::testing::run_child_case_if_asked(child_cases);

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

// ---- Line input and the keyboard ---------------------------------------

// Standard input from a file holding bytes.
class InputFile {
public:
    explicit InputFile(const std::string& bytes) : path_(scratch_.file("input"))
    {
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        if (f != nullptr) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
    const char* path() const { return path_.c_str(); }

private:
    ScratchFolder scratch_;
    std::string path_;
};

TEST(LineInput, TakesWholeLinesAndGetchTheBytesAfterThem)
{
    const InputFile bytes("42\nx7\nq");
    const OpenFile file(bytes.path(), O_RDONLY);
    const StandardInput input(file.fd());
    int number = 0;
    ASSERT_EQ(std::scanf("%d", &number), 1);
    EXPECT_EQ(number, 42);
    EXPECT_EQ(getch(), 'x') << "the line feed is line input's, not a key";
    ASSERT_EQ(std::scanf("%d", &number), 1);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(std::getchar(), '\n') << "getchar still sees the end of scanf's line";
    EXPECT_EQ(getch(), 'q');
    EXPECT_EQ(getch(), -1);
    EXPECT_EQ(std::getchar(), EOF);
}

TEST(LineInput, WhatStdioReadBeforeTheFirstKeyIsSplitTheSameWay)
{
    // stdio has read the whole file by the time getch first runs: the rest
    // of the line stays line input's, the bytes after it are keys.
    struct Case {
        const char* child;
        const char* bytes;
        const char* printed;
    };
    const Case cases[] = {
        {"scanf_then_keys", "42\nx7\nq", "1 42 120 1 7 10 113 -1\n"},
        {"cin_then_keys", "42\nx7\nq", "42 120 7 10 113 -1\n"},
        {"getchar_mid_line_then_keys", "abc\nde\n", "a d [bc\n] 101\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        const InputFile bytes(c.bytes);
        const auto run = plotshow::testing::run_child(c.child, {std::string("LINE_INPUT_FILE=") + bytes.path()}, 30);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.out, std::string(c.printed) + "closed\n");
    }
}

TEST(LineInput, MixedWithKeysInCAndCpp)
{
    // Each line input takes the rest of its line; the keys between lines,
    // escape sequences too, are getch's and kbhit's.
    const InputFile bytes("12 34\nab\x1b[A\nc d\nef\n9\n");
    const OpenFile file(bytes.path(), O_RDONLY);
    const StandardInput input(file.fd());
    int number = 0;
    ASSERT_EQ(std::scanf("%d", &number), 1);
    EXPECT_EQ(number, 12);
    EXPECT_NE(kbhit(), 0);
    EXPECT_EQ(getch(), 'a') << "\" 34\\n\" is the rest of scanf's line";
    ASSERT_EQ(std::scanf("%d", &number), 1);
    EXPECT_EQ(number, 34);
    char c = 0;
    std::cin >> c;
    EXPECT_EQ(c, 'b') << "the line feed left, then the next line: \"b\\x1b[A\\n\"";
    EXPECT_EQ(getch(), 'c');
    EXPECT_EQ(std::getchar(), 0x1b) << "cin left the rest of its line";
    char line[16] = {};
    ASSERT_NE(std::fgets(line, sizeof line, stdin), nullptr);
    EXPECT_STREQ(line, "[A\n");
    EXPECT_EQ(getch(), ' ');
    EXPECT_EQ(getch(), 'd');
    EXPECT_EQ(getch(), 13);
    std::string word;
    std::cin >> word;
    EXPECT_EQ(word, "ef");
    std::cin >> number;
    EXPECT_EQ(number, 9);
    EXPECT_EQ(getch(), -1) << "cin's last line took the rest";
}

TEST(LineInput, TheKeyboardIsEmptyAfterALineFromAPipe)
{
    // A pipe that stays open: scanf takes its line; getch and kbhit see
    // only what comes after it.
    Pipe keys;
    const StandardInput input(keys.read_end());
    ASSERT_TRUE(keys.write("7 x\n"));
    int number = 0;
    ASSERT_EQ(std::scanf("%d", &number), 1);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(kbhit(), 0) << "\" x\\n\" is scanf's, no key waits";
    ASSERT_TRUE(keys.write("yz"));
    EXPECT_NE(kbhit(), 0);
    EXPECT_EQ(getch(), 'y');
    char c = 0;
    ASSERT_EQ(std::scanf(" %c", &c), 1);
    EXPECT_EQ(c, 'x');
    // A byte pushed back is line input's too.
    EXPECT_EQ(std::ungetc('Z', stdin), 'Z');
    EXPECT_NE(kbhit(), 0);
    EXPECT_EQ(getch(), 'z');
    EXPECT_EQ(kbhit(), 0);
    EXPECT_EQ(std::getchar(), 'Z');
    EXPECT_EQ(std::getchar(), '\n');
}

} // namespace
