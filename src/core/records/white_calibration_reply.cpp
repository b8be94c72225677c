/*
 * Tests a white calibration reply by substring search, so spacing and quotes must match exactly; a
 * null reply fails.
 */
#include "core/records/white_calibration_reply.h"

#include <cstring>

static_assert(sizeof kPerformWhiteCalibration - 1 == 87, "the command is 87 characters");

bool WhiteCalibrationReplyOk(const char* reply)
{
    static const char kCheck[] = "<String Name=\"Result\" Value=\"OK\" />";
    static_assert(sizeof kCheck - 1 == 35, "the check text is 35 characters");
    return reply && std::strstr(reply, kCheck) != nullptr;
}
