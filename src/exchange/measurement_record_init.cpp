/*
 * Fills a measurement record through InitMeasurementRecordWith, passing the raw bytes of two newly
 * created UUIDs and the current NowSeconds time broken into local calendar fields.
 */
#include "exchange/measurement_record_init.h"
#include "core/clock.h"

#include <windows.h>
#include <rpc.h>
#include <ctime>

void InitMeasurementRecord(MeasurementRecord& record)
{
    // Whatever UuidCreate leaves is sent; a local-only identifier is still unique here.
    UUID first{}, second{};
    UuidCreate(&first);
    UuidCreate(&second);
    __time64_t now = static_cast<__time64_t>(NowSeconds());
    struct tm local{};
    _localtime64_s(&local, &now);
    // struct tm counts years from 1900 and months from 0, so tm_mon 0 becomes month 1.
    RecordTime t{static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
                 static_cast<uint16_t>(local.tm_mday), static_cast<uint16_t>(local.tm_hour),
                 static_cast<uint16_t>(local.tm_min), static_cast<uint16_t>(local.tm_sec)};
    InitMeasurementRecordWith(record, reinterpret_cast<const unsigned char*>(&first),
                              reinterpret_cast<const unsigned char*>(&second), t);
}
