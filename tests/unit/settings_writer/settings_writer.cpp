// Writes one settings file over and over, with the values of two numbers in turn, and sets
// a named event after each write, until it is killed: a host that dies while it writes.
//   settings_writer.exe <file> <event name> <first number> <second number>
#include "settings_writer/settings_seed.h"

#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    HANDLE written = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    if (!written)
        return 3;
    auto first = DeviceWritingTo(argv[1], std::atoi(argv[3]));
    auto second = DeviceWritingTo(argv[1], std::atoi(argv[4]));
    for (;;) {
        for (Corvane* device : {first.get(), second.get()}) {
            if (device->WriteSettingsFile() != 0)
                return 4;
            SetEvent(written);
        }
    }
}
