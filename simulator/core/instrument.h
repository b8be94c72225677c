#pragma once
// The simulated Corvane: identity, the tile under the port, white calibration outcome,
// measurements with colorimetry, instrument events and faults on demand. Portable and
// thread-safe; the network servers of both simulator executables drive it.
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "identity.h"
#include "tiles.h"
#include "wire_protocol.h"

namespace sim {

constexpr uint32_t kEventEndMeasure = 0x8000019C;
constexpr uint32_t kLinkLost = 606;

// What a session does in answer to one request, in this order.
struct Reply {
    bool terminateProcess = false;  // the instrument dies before answering
    uint32_t delayMs = 0;           // answer late
    bool malformed = false;         // send bytes that are not a frame, then close
    bool stopReading = false;       // answer nothing and read nothing more until resumed
    std::vector<wire::Frame> frames;
    bool closeLink = false;         // close the link after the frames
};

struct ControlOutcome {
    std::string text;  // "OK ..." or "ERR ..."
    bool dropInstrumentLinks = false;
    bool quit = false;
    bool kill = false;
    std::vector<wire::Frame> broadcast;  // sent to every attached instrument link
    bool resumeReading = false;          // links that stopped reading read again
};

enum class FaultTarget { Measure, Xml, Any };

struct Faults {
    uint32_t errorCode = 0;
    FaultTarget errorTarget = FaultTarget::Measure;
    uint32_t errorCount = 0;      // requests left that get the error
    bool lostLink = false;
    bool lostLinkStays = false;   // the instrument stays away until "attach"
    uint32_t slowMs = 0;
    bool malformed = false;
    bool die = false;
    bool stopReading = false;
};

class Instrument {
public:
    explicit Instrument(std::string deviceName, uint32_t seed = 1);

    bool Attached() const;
    std::string DeviceName() const { return deviceName_; }

    Reply HandleXml(uint32_t id, const std::string& command);
    Reply HandleBin(uint32_t id, const std::vector<uint8_t>& payload);
    ControlOutcome Control(const std::string& line);

    std::string Status() const;

private:
    // Takes the fault armed for this kind of request; true when it replaces the answer.
    bool TakeFault(bool measurement, uint32_t id, Reply& reply);
    std::vector<uint8_t> MeasureLocked(const std::string& name);
    std::string XmlAnswerLocked(const std::string& commandName) const;

    ControlOutcome ControlLocked(const std::vector<std::string>& words, const std::string& line);
    ControlOutcome FaultCommand(const std::vector<std::string>& words);
    ControlOutcome IdentityCommand(const std::vector<std::string>& words, const std::string& line);
    ControlOutcome EventCommand(const std::vector<std::string>& words);

    mutable std::mutex mutex_;
    const std::string deviceName_;
    Identity identity_;
    const tiles::Tile* tile_;
    bool calibrationOk_ = true;
    bool attached_ = true;
    Faults faults_;
    std::mt19937 rng_;
    unsigned measurements_ = 0;
};

// Splits a control line into words separated by blanks or tabs.
std::vector<std::string> SplitWords(const std::string& line);
// Decimal or 0x-prefixed hexadecimal, the whole text; false when it is not a number.
bool ParseUnsigned(const std::string& text, uint32_t& value);
// The name of the <Command Name="..."> element of an XML command, empty when absent.
std::string CommandName(const std::string& xml);

}  // namespace sim
