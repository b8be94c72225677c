/*
 * Library keeps the session, its endpoints, the TCP address and the registered event codes under
 * three separate mutexes, and EventOut carries the caller's output pointers for one WaitForEvent.
 */
#pragma once
// The communication library's process-wide state behind the ten exported functions.
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>

#include "endpoint.h"
#include "event_queue.h"
#include "settings.h"

namespace kvx {

// kind, code and dataLength must be non-null; port may be null, and data may be null only for
// events without data, with portSize and dataSize their capacities.
struct EventOut {
    int* kind;
    char* port;
    int portSize;
    unsigned* code;
    unsigned char* data;
    int dataSize;
    int* dataLength;
};

class Library {
public:
    // Never destroyed: threads of a host that skipped deInit must not meet a dead object
    // at process exit.
    static Library& Instance();

    int EnableTcp();
    int Init(const char* application, const char* password);
    int DeInit();
    int RegisterEvent(unsigned code);
    int WaitForEvent(int kinds, const EventOut& out);
    int CancelWait();
    int InitConnection(const char* port);
    int SetIpAddress(const unsigned char* ip4);
    int SendReceive(const char* port, const char* command, int length, char* reply, int replySize, int* replyLength);
    int SendReceiveBin(const char* port, const void* request, int length, void* reply, int replySize,
                       int* replyLength, int commandCode, int a, int b);

private:
    // Private, so Instance is the only way to reach the object.
    Library() = default;

    void StartEndpointsLocked();
    std::shared_ptr<Endpoint> MakeEndpoint(const char* name, Endpoint::AddressSource address);
    std::shared_ptr<Endpoint> Find(const char* port, int& failure);
    void Deliver(Event event);
    net::Address TcpAddress();

    std::mutex mutex_;
    bool initialised_ = false;
    bool tcpEnabled_ = false;
    Settings settings_;
    std::shared_ptr<Endpoint> tcp_;
    std::shared_ptr<Endpoint> usb_;

    std::mutex addressMutex_;
    // Starts at loopback and is set back to loopback by DeInit.
    uint8_t ip_[4] = {127, 0, 0, 1};

    std::mutex registeredMutex_;
    std::set<uint32_t> registered_;

    EventQueue events_;
};

}  // namespace kvx
