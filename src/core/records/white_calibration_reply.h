// The white calibration command and the test of its reply.
#pragma once

constexpr const char kPerformWhiteCalibration[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><Command Id=\"29\" Name=\"PerformWhiteCalibration\"/>";

// True when the reply holds the result element "OK" exactly as the instrument writes it.
bool WhiteCalibrationReplyOk(const char* reply);
