#include "module/call_context.h"

namespace {
// Per thread: the event thread serves messages in its own waits, which says nothing about
// the host's thread.
thread_local CallContext current = CallContext::Host;
}

CallContextScope::CallContextScope(CallContext context) : previous_(current)
{
    current = context;
}

CallContextScope::~CallContextScope()
{
    current = previous_;
}

CallContext CurrentCallContext()
{
    return current;
}
