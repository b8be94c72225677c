// The communication library run by its surrogate process: the ten slots of Comm filled with
// functions that forward each call over the surrogate's channels. The library then sees the
// same arguments as in the driver's process, and the driver's callers see the same results;
// a surrogate that ends, hangs or breaks its channel gives the library's "connection closed"
// result to every call, and one detach to the event thread's wait.
#pragma once
#include <string>

// Starts the surrogate for the library at libraryPath and binds Comm to it. False when it
// did not come up: failure is then the operator's message, and missingFunction the export
// the library lacks, if that was why.
bool StartCommSurrogate(const std::string& libraryPath, std::string& failure, std::string& missingFunction);
bool CommSurrogateStarted();
// Unbinds Comm and stops the surrogate: "Bye", a bounded wait, termination.
void StopCommSurrogate();

// While one lives, the library calls of its thread travel on the event thread's channel.
class CommEventChannelScope {
public:
    CommEventChannelScope();
    ~CommEventChannelScope();
    CommEventChannelScope(const CommEventChannelScope&) = delete;
    CommEventChannelScope& operator=(const CommEventChannelScope&) = delete;
};
