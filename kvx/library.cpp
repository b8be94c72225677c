/*
 * Holds the process-wide session. Init checks credentials against freshly loaded settings, starts
 * networking and creates one endpoint per configured port. Endpoints send events back through
 * Deliver into the shared queue that WaitForEvent blocks on. Requests find an endpoint by port
 * name under mutex_ and then exchange frames outside it. The TCP address and the registered event
 * codes have their own mutexes, so endpoint threads can read them without waiting on lifecycle
 * calls.
 */
#include "library.h"

#include <cstring>

#include "error_codes.h"

namespace kvx {

Library& Library::Instance()
{
    // Allocated and never deleted, so no destructor runs at process exit.
    static Library* instance = new Library();
    return *instance;
}

net::Address Library::TcpAddress()
{
    net::Address a;
    {
        // ip_ is read under addressMutex_ and the port under mutex_, one after the other; the two
        // are never held together.
        std::lock_guard<std::mutex> lock(addressMutex_);
        std::memcpy(a.ip, ip_, 4);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    a.port = settings_.emulatorPort;
    return a;
}

void Library::Deliver(Event event)
{
    // Only instrument events are filtered by registration; every other kind is queued as it comes.
    if (event.kind == kInstrumentEvent) {
        std::lock_guard<std::mutex> lock(registeredMutex_);
        if (registered_.count(event.code) == 0)
            return;
    }
    events_.Push(std::move(event));
}

std::shared_ptr<Endpoint> Library::MakeEndpoint(const char* name, Endpoint::AddressSource address)
{
    // The callback captures this, which stays valid because Instance never destroys the object.
    auto endpoint = std::make_shared<Endpoint>(name, std::move(address), [this](Event e) { Deliver(std::move(e)); },
                                               settings_.watchIntervalMs, settings_.replyTimeoutMs);
    endpoint->Start();
    return endpoint;
}

void Library::StartEndpointsLocked()
{
    // Each endpoint is created at most once, so calling EnableTcp before or after Init ends with a
    // single TCP endpoint.
    if (tcpEnabled_ && !tcp_)
        tcp_ = MakeEndpoint(kTcpPortName, [this] { return TcpAddress(); });
    if (settings_.usbConfigured && !usb_) {
        net::Address usb = settings_.usbEndpoint;
        usb_ = MakeEndpoint(kUsbPortName, [usb] { return usb; });
    }
}

int Library::EnableTcp()
{
    std::lock_guard<std::mutex> lock(mutex_);
    tcpEnabled_ = true;
    if (initialised_)
        StartEndpointsLocked();
    return kOk;
}

int Library::Init(const char* application, const char* password)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (initialised_)
        return kAlreadyInitialized;
    // Settings are read again on each Init, so a changed INI or environment takes effect after
    // DeInit and Init.
    Settings settings = LoadSettings();
    if (!CredentialsMatch(settings, application, password))
        return kInitError;
    if (!net::Startup())
        return kInitError;
    settings_ = settings;
    // Drops events left from an earlier session before any endpoint can deliver new ones.
    events_.Reset();
    initialised_ = true;
    StartEndpointsLocked();
    return kOk;
}

int Library::DeInit()
{
    std::shared_ptr<Endpoint> tcp, usb;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!initialised_)
            return kNotInitialized;
        initialised_ = false;
        tcpEnabled_ = false;
        // The endpoints are moved out with initialised_ already false, so Find fails with
        // kNotInitialized while they stop.
        tcp.swap(tcp_);
        usb.swap(usb_);
    }
    // Outside the lock: the watcher threads read the address through it while ending.
    if (tcp) tcp->Stop();
    if (usb) usb->Stop();
    {
        std::lock_guard<std::mutex> lock(addressMutex_);
        // The address returns to loopback and the registrations are dropped, so the next Init
        // starts from the defaults.
        const uint8_t loopback[4] = {127, 0, 0, 1};
        std::memcpy(ip_, loopback, 4);
    }
    {
        std::lock_guard<std::mutex> lock(registeredMutex_);
        registered_.clear();
    }
    events_.Reset();
    net::Cleanup();
    return kOk;
}

int Library::RegisterEvent(unsigned code)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!initialised_)
            return kNotInitialized;
    }
    std::lock_guard<std::mutex> lock(registeredMutex_);
    registered_.insert(code);
    return kOk;
}

static void CopyText(char* out, int size, const std::string& text)
{
    if (out == nullptr || size <= 0)
        return;
    // Copies at most size - 1 bytes and always terminates: a 10-byte port name in a 4-byte buffer
    // gives 3 bytes and the terminator.
    size_t n = text.size() < static_cast<size_t>(size - 1) ? text.size() : static_cast<size_t>(size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

int Library::WaitForEvent(int kinds, const EventOut& out)
{
    // The outputs are cleared before the initialisation check, so every later return leaves a
    // valid "no event" state in them.
    if (out.kind == nullptr || out.code == nullptr || out.dataLength == nullptr || out.dataSize < 0)
        return kInvalidParameter;
    *out.kind = kNoEvent;
    *out.code = 0;
    *out.dataLength = 0;
    CopyText(out.port, out.portSize, std::string());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!initialised_)
            return kNotInitialized;
    }
    Event e;
    if (!events_.Wait(kinds, e)) {
        std::lock_guard<std::mutex> lock(mutex_);
        return initialised_ ? kOk : kNotInitialized;  // cancelled, or ended by deInit
    }
    *out.kind = e.kind;
    *out.code = e.code;
    CopyText(out.port, out.portSize, e.port);
    return CopyEventData(e, out.data, out.dataSize, out.dataLength);
}

int Library::CancelWait()
{
    events_.Cancel();
    return kOk;
}

std::shared_ptr<Endpoint> Library::Find(const char* port, int& failure)
{
    std::lock_guard<std::mutex> lock(mutex_);
    failure = kOk;
    if (!initialised_) {
        failure = kNotInitialized;
        return nullptr;
    }
    if (port == nullptr) {
        failure = kInvalidParameter;
        return nullptr;
    }
    // Matches the port name against each endpoint that exists; an unknown name, or an endpoint not
    // started, gives kDeviceDisconnected.
    for (const std::shared_ptr<Endpoint>& e : {tcp_, usb_})
        if (e && e->Port() == port)
            return e;
    failure = kDeviceDisconnected;
    return nullptr;
}

int Library::InitConnection(const char* port)
{
    int failure;
    std::shared_ptr<Endpoint> endpoint = Find(port, failure);
    return endpoint ? endpoint->Open() : failure;
}

int Library::SetIpAddress(const unsigned char* ip4)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!initialised_)
            return kNotInitialized;
    }
    if (ip4 == nullptr)
        return kInvalidParameter;
    std::lock_guard<std::mutex> lock(addressMutex_);
    std::memcpy(ip_, ip4, 4);
    return kOk;
}

int Library::SendReceive(const char* port, const char* command, int length, char* reply, int replySize,
                         int* replyLength)
{
    if (replyLength != nullptr)
        *replyLength = 0;
    if (reply != nullptr && replySize > 0)
        reply[0] = '\0';
    int failure;
    std::shared_ptr<Endpoint> endpoint = Find(port, failure);
    if (!endpoint)
        return failure;
    // The lookup comes first, so an unknown port or an uninitialised library reports that failure
    // even when the arguments are bad too.
    if (command == nullptr || length <= 0 || static_cast<uint32_t>(length) > wire::kMaxPayload ||
        reply == nullptr || replySize <= 0 || replyLength == nullptr)
        return kInvalidParameter;
    Answer answer;
    int code = endpoint->Exchange(wire::Kind::XmlCommand, std::vector<uint8_t>(command, command + length), answer);
    if (code != kOk)
        return code;
    return CopyTextAnswer(answer, reply, replySize, replyLength);
}

int Library::SendReceiveBin(const char* port, const void* request, int length, void* reply, int replySize,
                            int* replyLength, int commandCode, int a, int b)
{
    if (replyLength != nullptr)
        *replyLength = 0;
    int failure;
    std::shared_ptr<Endpoint> endpoint = Find(port, failure);
    if (!endpoint)
        return failure;
    // The limit leaves room for the 12-byte header: commandCode, a and b as three 32-bit words
    // ahead of the request bytes.
    if (request == nullptr || length <= 0 || static_cast<uint32_t>(length) > wire::kMaxPayload - 12 ||
        reply == nullptr || replySize <= 0 || replyLength == nullptr)
        return kInvalidParameter;
    std::vector<uint8_t> payload;
    payload.reserve(12 + static_cast<size_t>(length));
    wire::PutU32(payload, static_cast<uint32_t>(commandCode));
    wire::PutU32(payload, static_cast<uint32_t>(a));
    wire::PutU32(payload, static_cast<uint32_t>(b));
    const auto* bytes = static_cast<const uint8_t*>(request);
    payload.insert(payload.end(), bytes, bytes + length);
    Answer answer;
    int code = endpoint->Exchange(wire::Kind::BinCommand, payload, answer);
    if (code != kOk)
        return code;
    return CopyBinaryAnswer(answer, reply, replySize, replyLength);
}

}  // namespace kvx
