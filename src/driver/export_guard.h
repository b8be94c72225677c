// Which export calls run. The driver serves the host's window messages while it waits and
// while its boxes and dialogs are open (CallContext::Pump); a host window procedure or timer
// may then call an export although another export is still running. Such a call from the
// host is a re-entry: a plain getter answers, spClose is kept until the running export has
// returned, and every other export returns its failure value at once. The log says which.
// Calls the driver makes itself (an export calling another, a dialog procedure of the
// driver) are not re-entries and run.
#pragma once

enum class ExportKind {
    Ordinary,   // refused when re-entered from the host
    Getter,     // reads state, never waits or shows anything: runs when re-entered
    Close,      // spClose: kept until the running export returns
};

// One export call, for as long as it runs. The outermost admitted call runs a close that
// was kept for it when it ends.
class ExportEntry {
public:
    using CloseFunction = void (*)();
    // close: for ExportKind::Close, what closing does (run now, or later when kept).
    ExportEntry(const char* name, ExportKind kind, CloseFunction close = nullptr);
    ~ExportEntry();
    ExportEntry(const ExportEntry&) = delete;
    ExportEntry& operator=(const ExportEntry&) = delete;

    // True when the call must not run its body: refused, or a close kept for later.
    bool Refused() const { return refused_; }

private:
    bool admitted_ = false;
    bool refused_ = false;
};
