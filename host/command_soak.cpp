// corvane-host bench --soak: thousands of measurements and hundreds of open/close cycles
// with re-attaches and faults on the way, and how much of the process's handles, threads
// and memory stays behind. Faults make calls fail on purpose; the soak counts them and
// goes on, opening the session again when the driver has lost the instrument.
#include "host_context.h"
#include "host_steps.h"
#include "soak_report.h"

#include <cstdio>
#include <memory>

namespace {

// Every fault comes back at this distance, so that even a short run meets each once.
constexpr int kCycleSchedule = 4;
constexpr int kMeasurementSchedule = 20;

void Progress(const char* what, int done, int count)
{
    if (done % 50 == 0 || done == count)
        std::fprintf(stderr, "  %s %d/%d\n", what, done, count);
}

struct SoakRun {
    HostContext& host;
    SoakResults results;

    // The process with no session open, as at the phase's start and end; then the session
    // goes on.
    ProcessStats HalfwayWithoutSession(std::unique_ptr<InstrumentSession>& session, bool& instrumentAway)
    {
        session.reset();
        ProcessStats stats = CurrentProcessStats();
        if (!instrumentAway || host.emulator.Command("attach")) {
            instrumentAway = false;
            session = OpenSession();
        }
        return stats;
    }

    bool Fault(const char* command, SoakPhase& phase)
    {
        ++phase.faults;
        return host.emulator.Command(command);
    }

    std::unique_ptr<InstrumentSession> OpenSession()
    {
        auto session = std::make_unique<InstrumentSession>(host.driver, host.window->Handle());
        std::string error;
        if (!session->Open(&error))
            return nullptr;
        return session;
    }

    // Every fourth cycle opens while the instrument's first answer to the identity question
    // is an error; every fourth the instrument is re-attached while the session is open, and
    // the session measures.
    bool Cycles(int count)
    {
        SoakPhase phase;
        phase.name = "open_close_cycles";
        phase.count = count;
        phase.before = CurrentProcessStats();
        for (int i = 1; i <= count; ++i) {
            if (i % kCycleSchedule == 1 && !Fault("fault error 1303 xml", phase))
                return false;
            if (std::unique_ptr<InstrumentSession> session = OpenSession()) {
                float spectrum[31];
                if (i % kCycleSchedule == 3 && (!Fault("reattach", phase) || !session->MeasureSpectrum(spectrum)))
                    ++phase.failedCalls;
            } else {
                ++phase.failedCalls;
            }
            // Taken whether this cycle's session opened or not, and in a run of one cycle too:
            // a missing halfway point would count the whole process as second-half growth.
            if (i == SoakHalfwayStep(count))
                phase.halfway = CurrentProcessStats();
            Progress("open/close cycles", i, count);
        }
        phase.after = CurrentProcessStats();
        results.phases.push_back(phase);
        return true;
    }

    // One measurement; after a second failure in a row the instrument is brought back if it
    // stayed away, and the session is opened again. False only when it cannot be.
    bool MeasureOnce(std::unique_ptr<InstrumentSession>& session, SoakPhase& phase, bool& lastFailed,
                     bool& instrumentAway)
    {
        float spectrum[31];
        bool measured = session->MeasureSpectrum(spectrum);
        phase.failedCalls += measured ? 0 : 1;
        if (!measured && lastFailed) {
            session.reset();
            if (instrumentAway && !host.emulator.Command("attach"))
                return false;
            instrumentAway = false;
            session = OpenSession();
            ++phase.reopens;
        }
        lastFailed = !measured;
        return session != nullptr;
    }

    // Measurements in one session; an error reply, a re-attach and a lost link come back in
    // turn. The lost instrument stays away until the session has failed twice, so that the
    // way back (attach, open again) is taken on every run, however fast a link could return.
    // The process is looked at with no session open, before and after, as between the cycles.
    bool Measurements(int count)
    {
        SoakPhase phase;
        phase.name = "measurements";
        phase.count = count;
        phase.before = CurrentProcessStats();
        std::unique_ptr<InstrumentSession> session = OpenSession();
        if (!session)
            return false;
        bool lastFailed = false;
        bool instrumentAway = false;
        for (int j = 1; j <= count; ++j) {
            int step = j % kMeasurementSchedule;
            const char* fault = step == 5 ? "fault error 1303 measure" : step == 10 ? "reattach"
                              : step == 15 ? "fault lostlink stay" : nullptr;
            if (fault && !Fault(fault, phase))
                return false;
            instrumentAway = instrumentAway || step == 15;
            if (!MeasureOnce(session, phase, lastFailed, instrumentAway))
                return false;
            if (j == SoakHalfwayStep(count)) {
                phase.halfway = HalfwayWithoutSession(session, instrumentAway);
                if (!session)
                    return false;
            }
            Progress("measurements", j, count);
        }
        session.reset();
        phase.after = CurrentProcessStats();
        results.phases.push_back(phase);
        return true;
    }
};

} // namespace

int RunSoak(HostContext& host)
{
    const HostOptions& o = host.options;
    std::string error;
    if (!host.Prepare(true, std::string(), &error))
        return Fail(error);
    std::fprintf(stderr, "soak: %d open/close cycles, %d measurements, with faults and re-attaches\n", o.cycles,
                 o.measurements);
    SoakRun soak{host, {}};
    {
        // One untimed round first: what the process loads once is not growth.
        auto session = soak.OpenSession();
        float spectrum[31];
        if (!session || !CalibrateInstrument(host, *session, &error) || !session->MeasureSpectrum(spectrum))
            return Fail("the driver did not measure: " + error);
    }
    if (!soak.Cycles(o.cycles))
        return Fail("the emulator did not take a fault during the open/close cycles");
    if (!soak.Measurements(o.measurements))
        return Fail("the soak could not go on: the emulator or the driver stopped answering");
    std::printf("%s", o.json ? SoakJson(soak.results).c_str() : SoakText(soak.results).c_str());
    return 0;
}
