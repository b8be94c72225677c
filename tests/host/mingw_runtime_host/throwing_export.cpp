// Only in the test build of the driver that the MinGW runtime host loads; never shipped. One
// export more, whose body fails inside the driver the way any export's body may: the C++
// runtime linked into the driver throws, through the driver's own frames, into the export
// frame's catch-all, which returns the export's failure value.
#include "driver/export_frame.h"

#include <cstdint>
#include <string>

namespace {

constexpr int32_t kCaughtByTheFrame = -1;

// std::out_of_range, thrown by libstdc++'s own code.
int32_t CharacterBeyondTheEnd(const std::string& text)
{
    return text.at(text.size() + 1);
}

} // namespace

extern "C" __declspec(dllexport) int32_t __cdecl CorvaneTestThrowInside()
{
    return ExportFrame<int32_t>("CorvaneTestThrowInside", kCaughtByTheFrame,
                                [] { return CharacterBeyondTheEnd(std::string("driver")); });
}
