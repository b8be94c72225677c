/*
 * Simulates the instrument. HandleXml and HandleBin turn one request into a Reply of wire frames,
 * and Control applies text commands from the control channel. They share state guarded by one
 * mutex: attachment, tile, calibration result, identity, noise generator, pending faults and the
 * measurement count. Each request passes TakeFault first, so a pending fault replaces or delays
 * the normal answer. Methods ending in Locked, and the helpers ControlLocked calls, expect their
 * caller to hold the mutex.
 */
#include "instrument.h"

#include <cstdlib>
#include <sstream>

#include "colorimetry.h"
#include "sample_record.h"

namespace sim {
namespace {

const char kCalibrationOk[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<Reply Id=\"29\" Command=\"PerformWhiteCalibration\">\r\n"
    "    <String Name=\"Result\" Value=\"OK\" />\r\n"
    "</Reply>\r\n";

const char kCalibrationFailed[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<Reply Id=\"29\" Command=\"PerformWhiteCalibration\">\r\n"
    "    <String Name=\"Result\" Value=\"Failed\" />\r\n"
    "    <String Name=\"Reason\" Value=\"White reference out of tolerance\" />\r\n"
    "</Reply>\r\n";

wire::Frame MakeFrame(wire::Kind kind, uint32_t id, std::vector<uint8_t> payload)
{
    wire::Frame f;
    f.kind = kind;
    f.id = id;
    f.payload = std::move(payload);
    return f;
}

// The payload is the 32-bit code alone, written by PutU32.
std::vector<uint8_t> CodePayload(uint32_t code)
{
    std::vector<uint8_t> p;
    wire::PutU32(p, code);
    return p;
}

// Event frames carry id 0 because they answer no request. The payload is the code followed by the
// event data.
wire::Frame EventFrame(uint32_t code, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> p = CodePayload(code);
    p.insert(p.end(), data.begin(), data.end());
    return MakeFrame(wire::Kind::Event, 0, std::move(p));
}

ControlOutcome Ok(const std::string& text = std::string())
{
    ControlOutcome o;
    // Gives "OK" alone or "OK " plus text. SimControl::Ok looks only at the first two characters.
    o.text = text.empty() ? "OK" : "OK " + text;
    return o;
}

ControlOutcome Err(const std::string& text)
{
    ControlOutcome o;
    o.text = "ERR " + text;
    return o;
}

}  // namespace

// Runs of blanks, tabs, CR or LF produce no empty words, so "  tile   green " gives two words.
std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::string current;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!current.empty())
                words.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        words.push_back(current);
    return words;
}

// Base 0 also accepts hex ("0x10") and octal (a leading 0). A leading sign is refused, because
// strtoul would wrap "-1" to a large value. The upper bound matters where unsigned long is 64
// bits.
bool ParseUnsigned(const std::string& text, uint32_t& value)
{
    if (text.empty() || text.size() > 12 || text[0] == '-' || text[0] == '+')
        return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(text.c_str(), &end, 0);
    if (end == nullptr || *end != '\0' || v > 0xFFFFFFFFul)
        return false;
    value = static_cast<uint32_t>(v);
    return true;
}

// Looks for " Name=\"" after the first "<Command", where it must come before that element's
// closing '>'. The value runs up to the next quote: `<Command Id="4" Name="GetInstrumentInfo" />`
// gives "GetInstrumentInfo". Returns empty when there is no element, no name inside it, or no
// closing quote.
std::string CommandName(const std::string& xml)
{
    size_t element = xml.find("<Command");
    if (element == std::string::npos)
        return std::string();
    size_t close = xml.find('>', element);
    size_t name = xml.find(" Name=\"", element);
    if (name == std::string::npos || (close != std::string::npos && name > close))
        return std::string();
    name += 7;
    size_t quote = xml.find('"', name);
    if (quote == std::string::npos)
        return std::string();
    return xml.substr(name, quote - name);
}

Instrument::Instrument(std::string deviceName, uint32_t seed)
    : deviceName_(std::move(deviceName)), tile_(&tiles::Default()), rng_(seed)
{
}

bool Instrument::Attached() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return attached_;
}

// Consumes at most one pending fault per request, in priority order: die, lost link, stop reading,
// malformed, then error. A slow fault only sets the delay and then continues, so it combines with
// another fault or with the normal answer. Returns true when the reply replaces the normal answer.
bool Instrument::TakeFault(bool measurement, uint32_t id, Reply& reply)
{
    if (faults_.die) {
        faults_.die = false;
        reply.terminateProcess = true;
        return true;
    }
    if (faults_.slowMs > 0) {
        reply.delayMs = faults_.slowMs;
        faults_.slowMs = 0;
    }
    if (faults_.lostLink) {
        faults_.lostLink = false;
        // Only "lostlink stay" also marks the instrument detached.
        if (faults_.lostLinkStays) {
            faults_.lostLinkStays = false;
            attached_ = false;
        }
        reply.frames.push_back(MakeFrame(wire::Kind::LinkError, id, CodePayload(kLinkLost)));
        reply.closeLink = true;
        return true;
    }
    if (faults_.stopReading) {
        faults_.stopReading = false;
        reply.stopReading = true;
        return true;
    }
    if (faults_.malformed) {
        faults_.malformed = false;
        reply.malformed = true;
        reply.closeLink = true;
        return true;
    }
    // Measure matches only binary requests, Xml only XML requests, and Any both. For Xml with
    // measurement false, (Xml == Measure) is false, which equals measurement, so it matches.
    bool targetMatches = faults_.errorTarget == FaultTarget::Any ||
                         (faults_.errorTarget == FaultTarget::Measure) == measurement;
    if (faults_.errorCode != 0 && targetMatches) {
        reply.frames.push_back(MakeFrame(wire::Kind::InstrumentError, id, CodePayload(faults_.errorCode)));
        // The count runs down and the fault ends at zero, so "fault error 1303 measure 3" fails
        // the next three measurements.
        if (--faults_.errorCount == 0)
            faults_.errorCode = 0;
        return true;
    }
    return false;
}

std::string Instrument::XmlAnswerLocked(const std::string& commandName) const
{
    if (commandName == "GetInstrumentInfo")
        return InstrumentInfoXml(identity_);
    if (commandName == "PerformWhiteCalibration")
        return calibrationOk_ ? kCalibrationOk : kCalibrationFailed;
    // Unknown commands give an empty answer, which HandleXml reports as an unknown-command error.
    return std::string();
}

Reply Instrument::HandleXml(uint32_t id, const std::string& command)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Reply reply;
    if (TakeFault(false, id, reply))
        return reply;
    std::string name = CommandName(command);
    if (name.empty()) {
        reply.frames.push_back(MakeFrame(wire::Kind::InstrumentError, id, CodePayload(record::kErrInvalidParameter)));
        return reply;
    }
    std::string answer = XmlAnswerLocked(name);
    if (answer.empty()) {
        reply.frames.push_back(MakeFrame(wire::Kind::InstrumentError, id, CodePayload(record::kErrCommandUnknown)));
        return reply;
    }
    reply.frames.push_back(MakeFrame(wire::Kind::XmlReply, id, std::vector<uint8_t>(answer.begin(), answer.end())));
    return reply;
}

Reply Instrument::HandleBin(uint32_t id, const std::vector<uint8_t>& payload)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Reply reply;
    if (TakeFault(true, id, reply))
        return reply;
    uint32_t failure = 0;
    // The first 12 bytes are a header whose first 32-bit word must be the measure command. The
    // rest is the request that ValidateRequest checks, and any nonzero result becomes the error
    // code.
    if (payload.size() < 12)
        failure = record::kErrWrongLength;
    else if (wire::GetU32(payload.data()) != record::kMeasureCommand)
        failure = record::kErrCommandUnknown;
    else
        failure = record::ValidateRequest(payload.data() + 12, payload.size() - 12);
    if (failure != 0) {
        reply.frames.push_back(MakeFrame(wire::Kind::InstrumentError, id, CodePayload(failure)));
        return reply;
    }
    std::vector<uint8_t> sample = MeasureLocked(record::RequestName(payload.data() + 12, payload.size() - 12));
    // The event is built first, copying the sample. The BinReply then moves the sample and goes in
    // front, so the reply frame precedes the end-of-measure event.
    reply.frames.push_back(EventFrame(kEventEndMeasure, sample));
    reply.frames.insert(reply.frames.begin(), MakeFrame(wire::Kind::BinReply, id, std::move(sample)));
    return reply;
}

// At each wavelength point, the specular-excluded value is the tile reflectance plus noise, and
// the included value adds the tile's specular part and a second noise draw. Both are clamped at 0.
// Draws happen in a fixed order, so the same seed and the same request sequence give the same
// values.
std::vector<uint8_t> Instrument::MeasureLocked(const std::string& name)
{
    // Small instrument noise: 0.03 % reflectance, 0.2 gloss units.
    std::normal_distribution<double> reflectanceNoise(0.0, 0.03);
    std::normal_distribution<double> glossNoise(0.0, 0.2);
    record::DataSet sets[record::kSets];
    for (int i = 0; i < record::kPoints; ++i) {
        double nm = colorimetry::kFirstWavelength + colorimetry::kStep * i;
        double excluded = tile_->reflectance(nm) + reflectanceNoise(rng_);
        double included = excluded + tile_->specularPercent + reflectanceNoise(rng_);
        sets[1].reflectance[i] = static_cast<float>(excluded < 0 ? 0 : excluded);
        sets[0].reflectance[i] = static_cast<float>(included < 0 ? 0 : included);
    }
    // One gloss draw is shared by both data sets. A tile without gloss gets 0 and consumes no
    // draw.
    double gloss = tile_->gloss > 0 ? tile_->gloss + glossNoise(rng_) : 0.0;
    for (record::DataSet& set : sets) {
        colorimetry::Lab lab = colorimetry::LabD65_10(set.reflectance);
        set.L = static_cast<float>(lab.L);
        set.a = static_cast<float>(lab.a);
        set.b = static_cast<float>(lab.b);
        set.gloss = static_cast<float>(gloss < 0 ? 0 : gloss);
    }
    // Counts only measurements that produced a record, as shown by Status.
    ++measurements_;
    return record::BuildSampleRecord(name, sets);
}

std::string Instrument::Status() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::ostringstream s;
    // A device name containing a blank is quoted, so the status line still splits into name=value
    // words.
    s << "device=" << (deviceName_.find(' ') == std::string::npos ? deviceName_ : "\"" + deviceName_ + "\"")
      << " attached=" << (attached_ ? 1 : 0) << " tile=" << tile_->name
      << " calibration=" << (calibrationOk_ ? "ok" : "fail")
      << " serial=" << identity_.serialNumber << " catalog=" << identity_.catalogNumber
      << " measurements=" << measurements_;
    return s.str();
}

ControlOutcome Instrument::Control(const std::string& line)
{
    std::vector<std::string> words = SplitWords(line);
    if (words.empty())
        return Err("empty command");
    // status is answered before the lock is taken, because Status locks the same non-recursive
    // mutex itself.
    if (words[0] == "status")
        return Ok(Status());
    std::lock_guard<std::mutex> lock(mutex_);
    return ControlLocked(words, line);
}

ControlOutcome Instrument::ControlLocked(const std::vector<std::string>& words, const std::string& line)
{
    const std::string& verb = words[0];
    // Each verb needs an exact word count. A wrong count falls through to "unknown command".
    if (verb == "tile" && words.size() == 2) {
        const tiles::Tile* tile = tiles::Find(words[1]);
        if (tile == nullptr)
            return Err("unknown tile");
        tile_ = tile;
        return Ok();
    }
    if (verb == "calibration" && words.size() == 2 && (words[1] == "ok" || words[1] == "fail")) {
        calibrationOk_ = words[1] == "ok";
        return Ok();
    }
    if (verb == "seed" && words.size() == 2) {
        uint32_t seed = 0;
        if (!ParseUnsigned(words[1], seed))
            return Err("bad seed");
        rng_.seed(seed);
        return Ok();
    }
    if (verb == "identity")
        return IdentityCommand(words, line);
    if (verb == "fault")
        return FaultCommand(words);
    if (verb == "event")
        return EventCommand(words);
    // Both verbs drop the open instrument links. Detach leaves the instrument detached, and
    // reattach marks it attached again, whereas plain attach keeps existing links.
    if ((verb == "detach" || verb == "reattach") && words.size() == 1) {
        attached_ = verb == "reattach";
        ControlOutcome o = Ok();
        o.dropInstrumentLinks = true;
        o.resumeReading = true;
        return o;
    }
    if (verb == "attach" && words.size() == 1) {
        attached_ = true;
        ControlOutcome o = Ok();
        o.resumeReading = true;
        return o;
    }
    if (verb == "quit" && words.size() == 1) {
        ControlOutcome o = Ok();
        o.quit = true;
        return o;
    }
    if (verb == "kill" && words.size() == 1) {
        ControlOutcome o = Ok();
        o.kill = true;
        return o;
    }
    return Err("unknown command");
}

ControlOutcome Instrument::IdentityCommand(const std::vector<std::string>& words, const std::string& line)
{
    if (words.size() < 2)
        return Err("usage: identity NAME [VALUE]");
    std::string* field = IdentityField(identity_, words[1]);
    if (field == nullptr)
        return Err("unknown identity name");
    // The value is the rest of the line after the name, so it may contain blanks.
    size_t at = line.find(words[1]) + words[1].size();
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    std::string value = line.substr(at);
    // Only trailing blanks, CR and LF are trimmed. A missing value gives the empty string, which
    // is accepted and clears the field.
    while (!value.empty() && (value.back() == ' ' || value.back() == '\r' || value.back() == '\n'))
        value.pop_back();
    if (!IsValidIdentityValue(value))
        return Err("identity value not allowed");
    *field = value;
    return Ok();
}

ControlOutcome Instrument::FaultCommand(const std::vector<std::string>& words)
{
    if (words.size() < 2)
        return Err("usage: fault KIND [ARGS]");
    const std::string& kind = words[1];
    uint32_t number = 0;
    // The form is "fault error CODE [TARGET [COUNT]]", and the code must be nonzero. The target
    // defaults to measure and the count to 1. A bad code falls through to "bad fault arguments".
    if (kind == "error" && words.size() >= 3 && words.size() <= 5 && ParseUnsigned(words[2], number) && number != 0) {
        FaultTarget target = FaultTarget::Measure;
        if (words.size() >= 4) {
            if (words[3] == "xml") target = FaultTarget::Xml;
            else if (words[3] == "any") target = FaultTarget::Any;
            else if (words[3] != "measure") return Err("target must be measure, xml or any");
        }
        uint32_t count = 1;
        if (words.size() == 5 && (!ParseUnsigned(words[4], count) || count == 0))
            return Err("bad count");
        faults_.errorCode = number;
        faults_.errorTarget = target;
        faults_.errorCount = count;
        return Ok();
    }
    // Accepts 0 to 600000 ms, and 0 turns a pending delay off.
    if (kind == "slow" && words.size() == 3 && ParseUnsigned(words[2], number) && number <= 600000) {
        faults_.slowMs = number;
        return Ok();
    }
    if (kind == "lostlink" && words.size() == 3 && words[2] == "stay") {
        faults_.lostLink = faults_.lostLinkStays = true;
        return Ok();
    }
    if (words.size() != 2)
        return Err("bad fault arguments");
    if (kind == "lostlink") faults_.lostLink = true;
    else if (kind == "malformed") faults_.malformed = true;
    else if (kind == "die") faults_.die = true;
    else if (kind == "stopreading") faults_.stopReading = true;
    else if (kind == "clear") {
        // Clearing resets every fault and resumes reading, which undoes a pending or active
        // stopreading.
        faults_ = Faults();
        ControlOutcome o = Ok();
        o.resumeReading = true;
        return o;
    }
    else return Err("unknown fault");
    return Ok();
}

ControlOutcome Instrument::EventCommand(const std::vector<std::string>& words)
{
    uint32_t code = 0;
    uint32_t errorCode = 0;
    // The event code may be any 32-bit value, including 0. The optional error code becomes the
    // 4-byte event data sent to every link.
    if (words.size() < 2 || words.size() > 3 || !ParseUnsigned(words[1], code))
        return Err("usage: event CODE [ERRORCODE]");
    std::vector<uint8_t> data;
    if (words.size() == 3) {
        if (!ParseUnsigned(words[2], errorCode))
            return Err("bad error code");
        data = CodePayload(errorCode);
    }
    ControlOutcome o = Ok();
    o.broadcast.push_back(EventFrame(code, data));
    return o;
}

}  // namespace sim
