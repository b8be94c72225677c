#pragma once
// Result numbers of the communication library (the instrument maker's error table).
namespace kvx {

enum Code : int {
    kOk = 0,
    kInvalidParameter = 14,
    kBufferTooSmall = 533,
    kInitError = 601,
    kAlreadyInitialized = 602,
    kInternalError = 603,
    kPreviousMessageActive = 604,
    kSendError = 605,
    kDestinationUnknown = 606,
    kDeviceDisconnected = 609,
    kConnectionClosed = 611,
    kGeneralConnectionError = 612,
    kConnectionTimeout = 613,
    kNotInitialized = 614,
};

// Event kinds delivered by waitForEventDataEx; also the bits of its kinds mask.
enum EventKind : int { kNoEvent = 0, kAttach = 1, kDetach = 2, kInstrumentEvent = 4 };

constexpr const char* kTcpPortName = "TCPIP0";
constexpr const char* kUsbPortName = "USB0";

}  // namespace kvx
