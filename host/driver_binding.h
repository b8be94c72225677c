// Corvane32.dll loaded the way a colour application loads it: LoadLibrary from the
// program's folder and GetProcAddress by each export's name.
#pragma once
#include <windows.h>
#include <string>

#include "Corvane32.h"

struct DriverBinding {
    HMODULE module = nullptr;

    CORVANE_FN_spInitialize spInitialize = nullptr;
    CORVANE_FN_spClose spClose = nullptr;
    CORVANE_FN_spSetTheTargetWindow spSetTheTargetWindow = nullptr;
    CORVANE_FN_spGetSpecDescr spGetSpecDescr = nullptr;
    CORVANE_FN_spGetSpectroParams spGetSpectroParams = nullptr;
    CORVANE_FN_spGetText spGetManufacture = nullptr;
    CORVANE_FN_spGetText spGetModel = nullptr;
    CORVANE_FN_spGetText spGetSerialNumber = nullptr;
    CORVANE_FN_spGetText spGetFirmwareVersion = nullptr;
    CORVANE_FN_spGetText spGetGeometry = nullptr;
    CORVANE_FN_spGetMeasurementMode spGetMeasurementMode = nullptr;
    CORVANE_FN_spMeasure spMeasure = nullptr;
    CORVANE_FN_spGlossMeasure spGlossMeasure = nullptr;
    CORVANE_FN_Int32Query spSilentBlackCalibration = nullptr;
    CORVANE_FN_Int32Query spSilentWhiteCalibration = nullptr;
    CORVANE_FN_Int32Query spIsCalibrated = nullptr;
    CORVANE_FN_IntervalCall spGetCalibrationInterval = nullptr;
    CORVANE_FN_IntervalCall spSetCalibrationIntervalInFile = nullptr;
    CORVANE_FN_spGetCalibrationTimeLeft spGetCalibrationTimeLeft = nullptr;

    // Loads the DLL beside this program; on failure error says what is missing and what
    // to do about it.
    bool Load(std::string* error);
    void Unload();
};
