// A scripted communication library behind the driver's function table, and a driver
// object connected through it, for unit tests of the measuring and calibrating paths.
#pragma once
#include "support/resource_module.h"
#include "support/scratch_folder.h"
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "instrument/corvane.h"

struct ScriptedLibrary {
    // XML exchange.
    int sendReceiveResult = 0;
    std::string xmlReply;
    std::vector<std::string> commands;
    // Measurement exchange.
    int sendReceiveBinResult = 0;
    std::vector<unsigned char> binReply;   // delivered as is (8 bytes: an error reply)
    std::vector<unsigned char> lastRequest;
    int lastCommandCode = 0;
    int measurements = 0;
};

extern ScriptedLibrary script;

// Two data sets with distinct values: set s, point i reads 10 + 40 s + i percent; L, a, b
// and gloss are 90 + s, 1 + s, 2 + s and 50 + s.
std::vector<unsigned char> SampleRecordWithTwoSets();
std::vector<unsigned char> ErrorReply(int code);
const char* WhiteCalibrationOkReply();

// Installs the script into the function table, a connected driver object as pInstrument,
// this program's resources and the test clock; undoes all of it at the end.
class ConnectedDriver {
public:
    explicit ConnectedDriver(const char* port = "USB0", const char* catalog = "");
    ~ConnectedDriver();
    Corvane& Device() { return *device_; }

    static void SetNow(int64_t seconds);
    static int64_t SetNowValue();   // the clock the driver starts with in every test

private:
    TestProgramResources resources_;
    ScratchFolder settingsFolder_{"scripted-settings"};   // where a calibration keeps its time
    Corvane* device_;
};
