#pragma once
#include "core/records/measurement_record.h"

// The record's defaults with fresh identifiers and the local time of now.
void InitMeasurementRecord(MeasurementRecord& record);
