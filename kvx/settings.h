#pragma once
// The library's own settings: KVXCommunication.ini beside the DLL, each value overridable by
// an environment variable (see docs/simulator.md). The accepted application name and
// password are secrets: they are compared, never logged or shown.
#include <cstdint>
#include <string>

#include "kvx_communication.h"
#include "socket_io.h"

namespace kvx {

struct Settings {
    std::string application = kKvxDefaultApplication;
    std::string password = kKvxDefaultPassword;
    unsigned replyTimeoutMs = 5000;
    unsigned watchIntervalMs = 50;
    uint16_t emulatorPort = 11111;
    bool usbConfigured = false;
    net::Address usbEndpoint;
};

Settings LoadSettings();
bool CredentialsMatch(const Settings& settings, const char* application, const char* password);

}  // namespace kvx
