// Application name and password with which the driver opens the communication library.
// They come from the registry (HKCU\Software\KVX-Velmont\Corvane32, values
// "CommApplicationName" and "CommPassword"), defaulting to the library's own (kvx_communication.h). They are
// never logged or shown.
#pragma once
#include <string>

struct CommCredentials {
    std::string application;
    std::string password;
};

CommCredentials ReadCommCredentials();
