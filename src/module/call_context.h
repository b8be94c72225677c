// Where the host's thread is while the driver works. Whenever the driver serves the
// thread's window messages (its waits, and every modal box or dialog it opens), a window
// procedure or timer of the host may run and call an export: that call comes from the host
// while another export is still running. A dialog procedure of the driver, on the other
// hand, calls exports as part of the driver's own work. Each place marks itself with a
// scope object; markers nest, and the innermost one tells who is calling.
//
// Every new place that serves messages (a wait, a MessageBox, a DialogBoxParam, a print or
// file dialog) opens a CallContext::Pump scope around it; every dialog procedure of the
// driver opens a CallContext::Driver scope at its top.
#pragma once

enum class CallContext {
    Host,     // no marker: the host called the driver
    Pump,     // the driver serves the thread's messages: a call now comes from the host
    Driver,   // a dialog procedure of the driver runs: a call now is the driver's own
};

class CallContextScope {
public:
    explicit CallContextScope(CallContext context);
    ~CallContextScope();
    CallContextScope(const CallContextScope&) = delete;
    CallContextScope& operator=(const CallContextScope&) = delete;

private:
    CallContext previous_;
};

// The innermost marker of the calling thread; Host when none is set.
CallContext CurrentCallContext();
