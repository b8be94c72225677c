// Which export calls run. The driver serves the host's window messages while it waits and
// while its boxes and dialogs are open (CallContext::Pump); a host window procedure or timer
// may then call an export although another export is still running. Such a call from the
// host is a re-entry: a plain getter answers, and so does an export that takes a value of the
// host (an interval, an option, a verdict); spClose is kept until the running export has
// returned, and every other export returns its failure value at once. The log says which.
// Calls the driver makes itself (an export calling another, a dialog procedure of the
// driver) are not re-entries and run.
//
// The exported dialog procedures count as exports for as long as they handle a message: a
// host may run a driver dialog itself, and the procedure then waits and serves messages
// with no other export around it.
#pragma once

enum class ExportKind {
    Ordinary,          // refused when re-entered from the host
    Getter,            // reads state, never waits or shows anything: runs when re-entered
    HostValue,         // takes a value or verdict of the host, never waits on the instrument:
                       // runs when re-entered, so that what the host said is not lost
    Close,             // spClose: kept until the running export returns
    DialogProcedure,   // one message to an exported dialog procedure: always runs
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
