/*
 * Carries the exchanges with the instrument through the bound library functions, each naming the
 * link's current port text. SendCommand turns a text reply into a string; PerformWhiteCalibration
 * builds on it, judging the reply with WhiteCalibrationReplyOk and copying both texts out;
 * GetMeasurementData sends a binary record and turns an error-sized reply into the instrument's
 * code.
 */
#include "exchange/device_link.h"

#include "core/records/measurement_record.h"
#include "core/records/sample_record.h"
#include "core/records/white_calibration_reply.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr int kXmlReplySize = 4096;

// The instrument's convention: size - 1 bytes hold the text and its terminator.
void CopyCut(char* out, int outSize, const std::string& text)
{
    // With outSize 5 and text "ABCDEF", snprintf gets 4 and writes "ABC" plus its terminator; a
    // null out or a size below 1 leaves nothing written.
    if (out && outSize > 1)
        std::snprintf(out, static_cast<std::size_t>(outSize - 1), "%s", text.c_str());
    else if (out && outSize == 1)
        out[0] = '\0';
}
} // namespace

int DeviceLink::SendCommand(std::string& reply, const char* command)
{
    // One byte more than offered, so the reply is a terminated text whatever comes back.
    std::vector<char> buffer(kXmlReplySize + 1, '\0');
    int replyLength = 0;
    int result = library_.SendReceive(szPortName, command, static_cast<int>(std::strlen(command)),
                                      buffer.data(), kXmlReplySize, &replyLength);
    reply.assign(buffer.data());
    return result;
}

int DeviceLink::PerformWhiteCalibration(bool* calibrationOk, char* replyOut, int replyOutSize,
                                        char* commandOut, int commandOutSize)
{
    std::string reply;
    int result = SendCommand(reply, kPerformWhiteCalibration);
    if (calibrationOk)
        *calibrationOk = WhiteCalibrationReplyOk(reply.c_str());
    CopyCut(replyOut, replyOutSize, reply);
    CopyCut(commandOut, commandOutSize, kPerformWhiteCalibration);
    return result;
}

int DeviceLink::GetMeasurementData(const MeasurementRecord& request, unsigned char* reply)
{
    int replyLength = 0;
    int result = library_.SendReceiveBin(szPortName, request.bytes.data(),
                                         static_cast<int>(kMeasurementRecordSize), reply,
                                         static_cast<int>(kSampleRecordSize), &replyLength,
                                         kMeasureCommandCode, 1, 11);
    if (result != 0)
        return result;
    // A reply exactly kErrorReplySize long is read as an error reply; any other length counts as
    // data.
    if (replyLength == static_cast<int>(kErrorReplySize))
        return ErrorReplyCode(reply);
    return 0;
}
