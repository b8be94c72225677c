// Exchange benchmark over loopback: one measurement exchange (45 056-byte request, 32 768-byte
// sample record), one XML exchange (the identity command), and the attach latency after
// the simulator becomes reachable. Prints median and 95th percentile; asserts nothing.
//   kvx_bench [--count N]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench_clock.h"
#include "kvx_api.h"
#include "sim_control.h"
#include "sim_process.h"

namespace {

using simctl::NowMs;

// The port name passed to initConnection and to every exchange.
const char* const kPort = "TCPIP0";

// The samples are taken by value, so sorting leaves the caller's vector untouched. For an even
// count the median is the upper middle element: n=200 gives index 100. The p95 index is n*95/100
// clamped to n-1, so n=200 gives 190 and n=1 gives 0.
void Report(const char* what, std::vector<double> samples, double targetMs)
{
    if (samples.empty()) {
        std::printf("%-28s no samples\n", what);
        return;
    }
    std::sort(samples.begin(), samples.end());
    double median = samples[samples.size() / 2];
    double p95 = samples[std::min(samples.size() - 1, samples.size() * 95 / 100)];
    std::printf("%-28s median %7.3f ms   p95 %7.3f ms   (n=%zu, target median < %.0f ms)\n", what, median, p95,
                samples.size(), targetMs);
}

// One event of the wanted kind; a wait still pending after 10 s is cancelled.
bool WaitKind(const KvxApi& api, int kind)
{
    // These buffers and the result variables are captured by reference. They stay valid because
    // the thread is joined before the function returns.
    std::vector<unsigned char> data(32768);
    int got = -1, length = 0;
    unsigned code = 0;
    char port[25];
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The wait runs on its own thread so the calling thread can put a time limit on it.
    std::thread waiter([&] {
        api.waitForEventDataEx(kind, &got, port, sizeof port, &code, data.data(), 32768, &length);
        SetEvent(done);
    });
    if (WaitForSingleObject(done, 10000) != WAIT_OBJECT_0)
        api.cancelWaitForEvent();
    // The thread is joined whether or not the wait was cancelled.
    waiter.join();
    CloseHandle(done);
    // got stays -1 if no event arrived. Both that case and an event of another kind give false.
    return got == kind;
}

// Stops at the first failed attempt. A result with fewer than count samples is how main detects a
// failure.
std::vector<double> Repeat(int count, const std::function<bool()>& once)
{
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        double start = NowMs();
        if (!once())
            break;
        samples.push_back(NowMs() - start);
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv)
{
    int count = 200;
    // --count is accepted only as the sole pair of arguments. A non-numeric value makes atoi
    // return 0, which is raised to 1.
    if (argc == 3 && std::strcmp(argv[1], "--count") == 0)
        count = std::max(1, std::atoi(argv[2]));
    simctl::SimulatorProcess simulator;
    if (!simulator.Start(simctl::kEmulatorExe, simctl::ConfiguredEmulatorPort(), "--detached")) {
        std::fprintf(stderr, "kvx_bench: %s\n", simulator.Error().c_str());
        return 1;
    }
    KvxApi api;
    std::string missing;
    if (!api.Load(&missing)) {
        std::fprintf(stderr, "kvx_bench: cannot bind %s\n", missing.c_str());
        return 1;
    }
    api.enableTCPIPConnections();
    if (api.init(kApplication, kPassword) != 0)
        return 1;
    simctl::SimControl control;

    // Attach latency: from the simulator accepting instruments again to the attach event.
    std::vector<double> attachOnly;
    // Runs count/10 rounds, at least one: 200 gives 20. Only the attach is timed. The detach that
    // follows, and its wait for kind 2, return the simulator to the detached state for the next
    // round.
    for (int i = 0; i < std::max(1, count / 10); ++i) {
        double start = NowMs();
        if (!control.Ok("attach") || !WaitKind(api, 1))
            break;
        attachOnly.push_back(NowMs() - start);
        if (!control.Ok("detach") || !WaitKind(api, 2))
            break;
    }
    // Leaves the simulator attached for the exchanges. The results of this attach and its wait are
    // not checked.
    control.Send("attach");
    WaitKind(api, 1);
    api.initConnection(kPort);

    std::string identity = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?> ") + std::string(11, '\t') +
                           "   <Command Id=\"4\" Name=\"GetInstrumentInfo\" />";
    std::vector<char> text(5120);
    std::vector<double> xml = Repeat(count, [&] {
        int length = 0;
        return api.SendReceive(kPort, identity.c_str(), static_cast<int>(identity.size()), text.data(), 5120,
                               &length) == 0;
    });

    // The request is all zeros except the text at offset 2 and the byte at offset 1120. A round
    // counts only if the reply is exactly 32768 bytes.
    std::vector<unsigned char> request(45056, 0), reply(32768);
    std::memcpy(request.data() + 2, "Standard", 8);
    request[1120] = 4;
    std::vector<double> measure = Repeat(count, [&] {
        int length = 0;
        return api.SendReceiveBin(kPort, request.data(), 45056, reply.data(), 32768, &length, 149, 1, 11) == 0 &&
               length == 32768;
    });

    Report("measurement exchange", measure, 2);
    Report("XML exchange", xml, 1);
    Report("attach after reachable", attachOnly, 100);
    api.deInit();
    api.Unload();
    simulator.Stop();
    // Exit code 0 requires both exchange series to complete every round. The attach rounds do not
    // affect it.
    return measure.size() == static_cast<size_t>(count) && xml.size() == static_cast<size_t>(count) ? 0 : 1;
}
