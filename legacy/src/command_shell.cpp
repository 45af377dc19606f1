// system: the DOS commands that old programs run for the console, cls and
// pause, are done here; every other command goes to the C library's system.
// The legacy build links calls of system to __wrap_system.
#include <conio.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>

extern "C" int __real_system(const char* command);

namespace {

// The command in small letters, without the blanks around it.
std::string plain_command(const char* command)
{
    std::string s;
    for (const char* p = command; *p != '\0'; ++p)
        s += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

} // namespace

extern "C" int __wrap_system(const char* command)
{
    if (command == nullptr)
        return __real_system(command);
    const std::string plain = plain_command(command);
    if (plain == "cls") {
        clrscr();
        return 0;
    }
    if (plain == "pause") {
        // The message is for a person at a terminal; a run fed from a file
        // or headless goes on at once when getch finds no more input.
        const bool terminal = isatty(STDOUT_FILENO) != 0;
        if (terminal) {
            std::fputs("Press any key to continue . . . ", stdout);
            std::fflush(stdout);
        }
        if (getch() == 0)
            getch(); // the scan code of a key without a character
        if (terminal) {
            std::fputs("\n", stdout);
            std::fflush(stdout);
        }
        return 0;
    }
    // The command's output comes after what the program printed before it.
    std::fflush(stdout);
    return __real_system(command);
}
