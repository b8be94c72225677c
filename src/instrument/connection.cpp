// Bringing the instrument up: the communication library, the emulator check, the link by
// USB or TCP, and its reset after a detach.
#include "instrument/corvane.h"

#include "core/instrument/fixed_waits.h"
#include "core/instrument/host_text_sizes.h"
#include "core/text_copy.h"
#include "exchange/device_link.h"
#include "instrument/comm_credentials.h"
#include "instrument/comm_library.h"
#include "instrument/comm_library_location.h"
#include "instrument/comm_surrogate.h"
#include "instrument/instrument_state.h"
#include "instrument/library_machine.h"
#include "instrument/process_list.h"
#include "messages/corvane_box.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

HANDLE StartEventThread(Corvane* device);

namespace {
constexpr char kTag[] = "Corvane::Corvane";
constexpr char kEmulatorProcess[] = "corvane_Simulation.exe";
constexpr char kEmulatorPort[] = "NET:127.0.0.1:11111";

void Tell(const char* text)
{
    ShowCorvaneBox(nullptr, text, MB_ICONEXCLAMATION);
}
} // namespace

bool Corvane::LoadCommLibrary()
{
    if (CommSurrogateStarted())
        return true;
    if (!hCommLibrary) {
        std::string path = FindCommLibraryPath();
        const WORD machine = path.empty() ? 0 : LibraryFileMachine(path);
        if (!path.empty() && ChooseCommPlacement(machine) == CommPlacement::Surrogate)
            return StartSurrogate(path, machine);
        hCommLibrary = path.empty() ? nullptr : LoadCommLibraryFile(path);
        if (!hCommLibrary) {
            Tell("Unable to locate 'KVXCommunication.dll' - unable to continue.");
            return false;
        }
        LogTagged(kTag, ("KVXCommunication.dll loaded from " + path + ", in the driver's process (" +
                         MachineBitness(kDriverMachine) + ")").c_str());
    }
    // A library without one of the ten functions is refused before any call through it.
    if (const char* missing = BindCommLibrary(hCommLibrary)) {
        TellMissingFunction(missing);
        FreeLibrary(hCommLibrary);
        hCommLibrary = nullptr;
        return false;
    }
    return true;
}

// The library in its surrogate process; the surrogate says what it lacks or why it failed.
bool Corvane::StartSurrogate(const std::string& path, WORD machine)
{
    LogTagged(kTag, ("KVXCommunication.dll in its own process, from " + path + " (" +
                     MachineBitness(machine) + ")").c_str());
    std::string failure, missing;
    if (StartCommSurrogate(path, failure, missing))
        return true;
    if (!missing.empty())
        TellMissingFunction(missing.c_str());
    else
        Tell(failure.c_str());
    return false;
}

void Corvane::TellMissingFunction(const char* missing)
{
    char text[256];
    std::snprintf(text, sizeof text, "'KVXCommunication.dll' lacks the function '%s' - unable to continue.", missing);
    LogTagged(kTag, text);
    Tell(text);
}

void Corvane::Connect(char* port, char* serialOut)
{
    if (!LoadCommLibrary())
        return;
    bool tcp = IsProcessRunning(kEmulatorProcess);
    bEmulator = tcp ? 1 : 0;
    if (tcp) {
        Comm.enableTCPIPConnections();
        LogTagged(kTag, kEmulatorPort);
        LogTagged(kTag, "Using Emulator");
    }
    CommCredentials credentials = ReadCommCredentials();
    int r = Comm.init(credentials.application.c_str(), credentials.password.c_str());
    if (r != 0) {
        char text[128];
        std::snprintf(text, sizeof text, "Initialization of KVXCommunication failed: %d\n", r);
        Tell(text);
        return;
    }
    // The emulator's endpoint replaces any port text the host gave. The host's buffer
    // receives only the name of the port tried, as the connect message names it: never an
    // endpoint text of the driver's own.
    if (tcp)
        SplitTcpPort(kEmulatorPort);

    // Connecting starts now: the event thread keeps listening while a link is connected or
    // being connected, and an attach that arrives before InitComm* starts waiting must not
    // end it.
    nConnecting = 1;
    hEventThread = StartEventThread(this);
    WaitMs(kEventThreadStartWaitMs);
    bDeviceConnected = false;
    if (szPortName[0] == '\0')
        CopyText(szPortName, tcp ? "TCPIP0" : "USB0");
    bDeviceConnected = (tcp ? InitCommTCP() : InitCommUSB()) == 0;
    if (port)
        CopyText(port, kHostPortSize, szPortName);

    if (!bDeviceConnected) {
        char text[256];
        std::snprintf(text, sizeof text, "Unable to connect to Corvane on '%s'.", szPortName);
        Tell(text);
        nDeviceState = 0;
        nConnectionType = 0;
        nConnected = 0;
        return;
    }
    if (iCheckStatus() == 1) {
        iSetParameters();
        if (szDeviceSerialNumber[0] != '\0') {
            if (serialOut)
                CopyText(serialOut, kHostSerialSize, szDeviceSerialNumber);
            SwitchToInstrumentSettings();
        }
    } else {
        char text[512];
        std::snprintf(text, sizeof text, "%s device is not responding on '%s'.", szModel, szPortName);
        Tell(text);
        nDeviceState = 0;
        nConnectionType = 0;
        nConnected = 0;
        bDeviceConnected = false;
    }
}

// "NET:host:port", "host:port" or "host"; the port defaults to 11111.
void Corvane::SplitTcpPort(const char* text)
{
    if (std::strncmp(text, "NET:", 4) == 0)
        text += 4;
    const char* colon = std::strchr(text, ':');
    if (colon) {
        std::size_t n = static_cast<std::size_t>(colon - text);
        if (n >= sizeof szHost)
            n = sizeof szHost - 1;
        std::memcpy(szHost, text, n);
        szHost[n] = '\0';
        CopyText(szTcpPort, colon + 1);
    } else {
        CopyText(szHost, text);
        CopyText(szTcpPort, "11111");
    }
}

namespace {
// What tells the two link kinds apart: their names in the log and how long opening one
// waits for the attach.
struct LinkKindTraits {
    const char* open;
    const char* close;
    const char* reset;
    int attachSteps;
};

const LinkKindTraits& TraitsOf(Corvane::LinkKind kind)
{
    static const LinkKindTraits tcp{"InitCommTCP", "CloseCommTCP", "ResetTCP", 5};
    static const LinkKindTraits usb{"InitCommUSB", "CloseCommUSB", "ResetUSB", 3};
    return kind == Corvane::kLinkTcp ? tcp : usb;
}
} // namespace

// Creates the link object and waits for the event thread to see the instrument attach.
int Corvane::OpenLink(LinkKind kind)
{
    const char* tag = TraitsOf(kind).open;
    try {
        LogMessage(tag);
        nConnectionType = 0;
        nConnecting = 1;
        if (kind == kLinkTcp) {
            unsigned char address[4] = {127, 0, 0, 1};
            ParseIPv4(szHost, address);
            if (bEmulator == 1)
                Comm.setIPAddressRange(address);
        }
        delete pDevice;
        pDevice = new DeviceLink(Comm, szPortName);
        char text[256];
        for (int i = 0; i < TraitsOf(kind).attachSteps && bAttached == 0; ++i) {
            LogTagged(tag, "Waiting for attached message");
            WaitMs(kLinkAttachWaitMs);
        }
        if (bAttached == 0) {
            std::snprintf(text, sizeof text, "connect failed ['%s'].", szPortName);
            Error(text);
            return -1;
        }
        std::snprintf(text, sizeof text, "connect success ['%s'].", szPortName);
        LogTagged(tag, text);
        nConnecting = 0;
        nConnected = 1;
        nConnectionType = kind;
        LogTagged(tag, "SUCCESS");
        return 0;
    } catch (...) {
        nConnecting = 0;
        LogTagged(tag, "EXCEPTION");
        return -1;
    }
}

// Both kinds close alike: the link object goes, and no connection kind is left.
int Corvane::CloseLink(LinkKind kind)
{
    const char* tag = TraitsOf(kind).close;
    try {
        LogMessage(tag);
        delete pDevice;
        pDevice = nullptr;
        nConnectionType = 0;
        LogTagged(tag, "SUCCESS");
        return 0;
    } catch (...) {
        nConnectionType = 0;
        return -1;
    }
}

void Corvane::ResetLink(LinkKind kind, int retry)
{
    LogMessage(TraitsOf(kind).reset);
    CloseLink(kind);
    if (OpenLink(kind) != 0 && retry == 1) {
        WaitMs(kLinkResetRetryWaitMs);
        OpenLink(kind);
    }
}

int Corvane::InitCommUSB() { return OpenLink(kLinkUsb); }
int Corvane::InitCommTCP() { return OpenLink(kLinkTcp); }
int Corvane::CloseCommUSB() { return CloseLink(kLinkUsb); }
int Corvane::CloseCommTCP() { return CloseLink(kLinkTcp); }
void Corvane::ResetUSB(int retry) { ResetLink(kLinkUsb, retry); }
void Corvane::ResetTCP(int retry) { ResetLink(kLinkTcp, retry); }

// Up to four dot-separated parts, each taken as a byte; parts not given keep 127.0.0.1's.
void Corvane::ParseIPv4(const char* host, unsigned char address[4])
{
    const char* p = host;
    for (int i = 0; i < 4 && p && *p; ++i) {
        address[i] = static_cast<unsigned char>(std::atoi(p));
        p = std::strchr(p, '.');
        if (p)
            ++p;
    }
}
