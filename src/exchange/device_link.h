// The link object of an open connection: it names the port every library call uses, and
// carries the exchanges with the instrument.
#pragma once
#include "kvx_communication.h"

#include <string>

struct MeasurementRecord;

class DeviceLink {
public:
    // Every exchange calls the bound functions of `library` with the port text that
    // portName holds at the time of the call.
    DeviceLink(const KvxFunctions& library, char* portName) : library_(library), szPortName(portName) {}
    const char* PortName() const { return szPortName; }

    // Sends an XML command and gives back the reply text; returns the library's result.
    int SendCommand(std::string& reply, const char* command);

    // The instrument's white calibration. calibrationOk tells whether the reply holds the
    // result "OK"; reply and command texts are copied out, cut to fit, when buffers are given.
    int PerformWhiteCalibration(bool* calibrationOk, char* replyOut, int replyOutSize,
                                char* commandOut, int commandOutSize);

    // One measurement exchange: 0, or the library's or the instrument's error code.
    int GetMeasurementData(const MeasurementRecord& request, unsigned char* reply);

private:
    const KvxFunctions& library_;
    char* szPortName;   // the module-wide port text of the current link
};
