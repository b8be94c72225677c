// The sizes of the text buffers a host hands the driver. The host promises at least these;
// every text the driver copies into them is cut to fit, whatever the instrument reported.
#pragma once
#include <cstddef>

constexpr std::size_t kHostPortSize = 128;
constexpr std::size_t kHostMakerSize = 25;
constexpr std::size_t kHostNameSize = 25;       // the name of spInitialize and the model
constexpr std::size_t kHostSerialSize = 26;     // as the serial number field of SpectroParams
constexpr std::size_t kHostFirmwareSize = 8;
constexpr std::size_t kHostGeometrySize = 23;
