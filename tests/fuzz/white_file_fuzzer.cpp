// libFuzzer target for the white tile's certificate files and the file dialog's choice: the
// first byte sets the size of the pieces the reader is fed, the rest is the file, and also
// the buffer the dialog left.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/text_copy.h"
#include "core/white/absolute_white_file.h"
#include "core/white/white_file_choice.h"

namespace {

void ReadCertificate(const char* bytes, std::size_t size, std::size_t piece)
{
    AbsoluteWhiteReader reader;
    for (std::size_t at = 0; at < size && !reader.Complete(); at += piece)
        reader.Feed(bytes + at, piece < size - at ? piece : size - at);
    reader.Finish();
    if (reader.Header().size() > kWhiteHeaderMax || reader.DataLines() > kWhiteDataLines)
        std::abort();
    // what the driver object takes: the header into its 128-byte text, the values read
    char serial[128];
    CopyText(serial, reader.Header().c_str());
    float values[kAbsWhiteValues];
    std::copy(reader.Values(), reader.Values() + reader.DataLines() * kWhiteColumns, values);
}

void ChooseFiles(const char* bytes, std::size_t size)
{
    // exactly the buffer's size on the heap, so that a read beyond it is seen
    std::vector<char> buffer(bytes, bytes + size);
    std::vector<std::string> paths = ChosenPaths(buffer.data(), buffer.size());
    for (const std::string& path : WhiteFilesToRead(paths))
        WhiteSetOfPath(path.c_str());
    std::string name(bytes, size);
    NamesWhiteFilePair(name);
    WhiteSetOfPath(name.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    std::size_t piece = data[0] % 97 + 1;
    ReadCertificate(bytes, size - 1, piece);
    ChooseFiles(bytes, size - 1);
    return 0;
}
