// The request record as the driver makes it: fresh identifiers and the local time.
#include <gtest/gtest.h>

#include "exchange/measurement_record_init.h"
#include "scripted_library.h"

#include <cstring>
#include <memory>

TEST(MeasurementRecordInit, FreshIdentifiersAndLocalTimeStamp)
{
    ConnectedDriver driver;   // puts the test clock in place
    ConnectedDriver::SetNow(1772546709);   // 2026-03-03 14:05:09 UTC
    auto a = std::make_unique<MeasurementRecord>();
    auto b = std::make_unique<MeasurementRecord>();
    InitMeasurementRecord(*a);
    InitMeasurementRecord(*b);
    // Two records built at the same clock second must match everywhere except bytes 66 to 113,
    // which hold three 16-byte identifiers at 66, 82 and 98.
    for (size_t i = 0; i < kMeasurementRecordSize; ++i) {
        if (i < 66 || i >= 114) {
            ASSERT_EQ(a->bytes[i], b->bytes[i]) << i;
        }
    }
    EXPECT_NE(0, std::memcmp(&a->bytes[66], &b->bytes[66], 16)) << "a new first identifier each time";
    EXPECT_NE(0, std::memcmp(&a->bytes[66], &a->bytes[82], 16));
    // Within one record the first identifier differs from the other two, and the second and third
    // are equal.
    EXPECT_EQ(0, std::memcmp(&a->bytes[82], &a->bytes[98], 16));

    __time64_t now = 1772546709;
    struct tm local{};
    // The expected stamp is local time, not UTC, so it follows the time zone of the machine
    // running the test.
    _localtime64_s(&local, &now);
    // Word i is little-endian at byte 114 + 2i. For example, stamp(0) is bytes[114] | bytes[115]
    // << 8, which is the four-digit year.
    auto stamp = [&](int i) { return a->bytes[114 + 2 * i] | (a->bytes[115 + 2 * i] << 8); };
    EXPECT_EQ(local.tm_year + 1900, stamp(0));
    EXPECT_EQ(local.tm_mon + 1, stamp(1));
    EXPECT_EQ(local.tm_mday, stamp(2));
    EXPECT_EQ(local.tm_hour, stamp(3));
    EXPECT_EQ(local.tm_min, stamp(4));
    EXPECT_EQ(local.tm_sec, stamp(5));
    // The seventh and eighth words repeat the hour and minute.
    EXPECT_EQ(local.tm_hour, stamp(6));
    EXPECT_EQ(local.tm_min, stamp(7));
}
