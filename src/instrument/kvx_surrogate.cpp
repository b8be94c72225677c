/*
 * Starts a helper process that loads the communication library, then carries each library call to
 * it over one of two named pipes. Start makes both server pipes under one random name and launches
 * the program suspended, inside a kill-on-close job when one can be made. It then accepts the
 * child on both pipes and greets it on the host pipe, checking the version, process id and load
 * result in its reply. Call sends one numbered frame on a lane and waits for the return with the
 * same id, with one call per lane at a time. A timeout, broken pipe or malformed reply ends the
 * process through End, after which every Call returns false at once.
 */
#include "instrument/kvx_surrogate.h"

#include "log/log.h"

#include "pipe_channel.h"
#include "pipe_endpoints.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr char kTag[] = "KvxSurrogate";
// Far above the library's own time-outs (seconds) and the driver's minute for an exchange:
// only a surrogate that hangs reaches it.
constexpr DWORD kCallCeilingMs = 120000;
// Starting the program and loading the library.
constexpr DWORD kStartCeilingMs = 30000;
// Bounds each step of Stop: the Bye send, the wait for the process to end, and the wait after
// terminating it.
constexpr DWORD kByeWaitMs = 5000;

// Everything before the last backslash or slash, for example "C:\a\b.exe" gives "C:\a". A bare
// name gives an empty string, so Launch passes null and the child keeps the host's current folder.
std::string FolderOf(const std::string& path)
{
    std::string::size_type slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
}  // namespace

KvxSurrogate::KvxSurrogate() = default;

KvxSurrogate::~KvxSurrogate() { Stop(); }

// Swallows any exception from building or writing the line, so logging never throws out of End,
// Stop or the destructor.
void KvxSurrogate::Log(const char* text)
{
    try {
        WriteLogAtLevel(nLogLevel, (std::string(kTag) + " - " + text).c_str());
    } catch (...) {
    }
}

// The process starts suspended and is resumed only after the attempt to put it in the job, so it
// runs no code before that.
bool KvxSurrogate::Launch(const std::string& program, const std::string& pipeName, std::string& failure)
{
    failure = "Unable to start '" + program + "' - unable to continue.";
    job_ = CreateJobObjectA(nullptr, nullptr);
    if (job_) {
        // The surrogate never outlives the host: closing the job, as the host's end does, ends it.
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
    char line[512];
    // Argument zero is the quoted path, followed by the pipe name the child opens and the host's
    // process id. snprintf cuts the line at 511 characters.
    std::snprintf(line, sizeof line, "\"%s\" %s %lu", program.c_str(), pipeName.c_str(),
                  static_cast<unsigned long>(GetCurrentProcessId()));
    // CreateProcessA may write into its command line, so it gets a writable copy.
    std::vector<char> commandLine(line, line + std::strlen(line) + 1);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    std::string folder = FolderOf(program);
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, folder.empty() ? nullptr : folder.c_str(),
                        &startup, &info)) {
        char text[64];
        std::snprintf(text, sizeof text, "CreateProcess failed: %lu", GetLastError());
        Log(text);
        return false;
    }
    process_ = info.hProcess;
    processId_ = info.dwProcessId;
    if (!job_ || !AssignProcessToJobObject(job_, process_))
        Log("not in a job of its own; it ends with the host by watching it");
    ResumeThread(info.hThread);
    CloseHandle(info.hThread);
    return true;
}

bool KvxSurrogate::Start(const std::string& program, const std::string& libraryPath, bridge::HelloAck& ack,
                         std::string& failure)
{
    std::string name = bridge::RandomPipeName();
    HANDLE hostPipe = bridge::CreateServerPipe(name + ".calls");
    HANDLE eventPipe = bridge::CreateServerPipe(name + ".events");
    // Launch runs only when both pipes exist.
    bool launched = hostPipe != INVALID_HANDLE_VALUE && eventPipe != INVALID_HANDLE_VALUE && Launch(program, name, failure);
    if (!launched) {
        if (hostPipe == INVALID_HANDLE_VALUE || eventPipe == INVALID_HANDLE_VALUE) {
            Log("the pipes could not be made");
            failure = "Unable to start '" + program + "' - unable to continue.";
        }
        for (HANDLE pipe : {hostPipe, eventPipe})
            if (pipe != INVALID_HANDLE_VALUE)
                CloseHandle(pipe);
        // A set ended_ makes any later Call fail at once, without touching the pipes it never got.
        ended_ = true;
        return false;
    }
    host_.pipe.reset(new bridge::PipeChannel(hostPipe, process_));
    event_.pipe.reset(new bridge::PipeChannel(eventPipe, process_));
    // One start ceiling covers both accepts; the second gets only what remains of it.
    DWORD start = GetTickCount();
    if (!bridge::AcceptChild(hostPipe, process_, processId_, kStartCeilingMs) ||
        !bridge::AcceptChild(eventPipe, process_, processId_, bridge::Remaining(start, kStartCeilingMs))) {
        End("it did not open its pipes");
        return false;
    }
    return Greet(libraryPath, ack, failure);
}

// The reply must be a HelloAck with id 0, the expected channel version and the id of the launched
// child, or the surrogate is ended.
bool KvxSurrogate::Greet(const std::string& libraryPath, bridge::HelloAck& ack, std::string& failure)
{
    bridge::Hello hello;
    hello.processId = GetCurrentProcessId();
    hello.libraryPath = libraryPath;
    wire::Frame frame;
    if (host_.pipe->Send(bridge::Kind::Hello, 0, bridge::EncodeHello(hello), kStartCeilingMs) !=
            bridge::PipeChannel::Result::Ok ||
        host_.pipe->Receive(frame, kStartCeilingMs) != bridge::PipeChannel::Result::Ok ||
        frame.kind != static_cast<wire::Kind>(bridge::Kind::HelloAck) || frame.id != 0 ||
        !bridge::DecodeHelloAck(frame.payload, ack) || ack.version != bridge::kChannelVersion ||
        ack.processId != processId_) {
        End("no greeting");
        return false;
    }
    // A load error replaces failure. A missing function also ends the surrogate, but failure keeps
    // Launch's start message while ack names the function.
    if (ack.loadError != 0) {
        char text[128];
        std::snprintf(text, sizeof text, "could not load the library: %lu", static_cast<unsigned long>(ack.loadError));
        Log(text);
        failure = "Unable to locate 'KVXCommunication.dll' - unable to continue.";
        End("the library did not load");
        return false;
    }
    Log(("KVXCommunication.dll loaded from " + ack.libraryPath).c_str());
    if (!ack.missingFunction.empty()) {
        End("the library lacks a function");
        return false;
    }
    return true;
}

bool KvxSurrogate::Call(Channel channel, const bridge::Call& call, bridge::Return& result)
{
    Lane& lane = channel == Channel::Host ? host_ : event_;
    // The lock is held for the whole exchange, so two calls' frames never interleave on a lane and
    // the id check can pair each return with its call.
    std::lock_guard<std::mutex> hold(lane.turn);
    if (ended_)
        return false;
    // Ids count up from 1 on each lane; 0 is left to the greeting.
    uint32_t id = lane.nextId++;
    bool eventWait = channel == Channel::Event && call.function == static_cast<uint32_t>(bridge::Function::WaitForEvent);
    DWORD ceiling = eventWait ? INFINITE : kCallCeilingMs;
    DWORD start = GetTickCount();
    bridge::PipeChannel::Result r = lane.pipe->Send(bridge::Kind::Call, id, bridge::EncodeCall(call), ceiling);
    wire::Frame frame;
    if (r == bridge::PipeChannel::Result::Ok)
        r = lane.pipe->Receive(frame, bridge::Remaining(start, ceiling));
    if (r == bridge::PipeChannel::Result::TimedOut) {
        End("no answer within the ceiling");
        return false;
    }
    // Any failed exchange ends the whole surrogate, so both lanes fail from then on.
    if (r != bridge::PipeChannel::Result::Ok) {
        End(r == bridge::PipeChannel::Result::PeerEnded ? "it ended" : "the channel broke");
        return false;
    }
    if (frame.kind != static_cast<wire::Kind>(bridge::Kind::Return) || frame.id != id ||
        !bridge::DecodeReturn(frame.payload, result)) {
        End("a malformed answer");
        return false;
    }
    return true;
}

void KvxSurrogate::End(const char* why)
{
    // The exchange lets only the first caller log and terminate, even when both lanes fail at
    // once. Handles stay open until Stop.
    if (ended_.exchange(true))
        return;
    Log((std::string("ended: ") + why).c_str());
    if (process_)
        TerminateProcess(process_, 1);
}

// Bye is sent under the host lane's lock so it never splits a call's frames. Its result is
// ignored, because the bounded wait below covers a Bye that never arrived.
void KvxSurrogate::Stop()
{
    if (process_) {
        if (!ended_) {
            std::lock_guard<std::mutex> hold(host_.turn);
            host_.pipe->Send(bridge::Kind::Bye, 0, {}, kByeWaitMs);
        }
        // Setting ended_ before the wait makes a Call that starts now fail at once.
        ended_ = true;
        if (WaitForSingleObject(process_, kByeWaitMs) != WAIT_OBJECT_0) {
            Log("did not end after Bye; terminating it");
            TerminateProcess(process_, 1);
            WaitForSingleObject(process_, kByeWaitMs);
        }
    }
    ended_ = true;
    if (host_.pipe)
        host_.pipe->Close();
    if (event_.pipe)
        event_.pipe->Close();
    if (process_)
        CloseHandle(process_);
    process_ = nullptr;
    // Closing the job comes last and kills anything still in it, given the limit set in Launch.
    if (job_)
        CloseHandle(job_);
    job_ = nullptr;
}
