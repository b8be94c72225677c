// A driver object whose settings hold values derived from one number, so that a file written
// from it can be told apart from a file written from another number.
#pragma once
#include "core/text_copy.h"
#include "instrument/corvane.h"

#include <memory>
#include <string>

inline std::unique_ptr<Corvane> DeviceWritingTo(const std::string& path, int seed)
{
    std::unique_ptr<Corvane> device(new Corvane(Corvane::DefaultsOnly{}));
    CopyText(device->szSettingsFile, path.c_str());
    CopyText(device->szSettingsSection, "CONFIG");
    CopyText(device->szCatalogNumber, "7070");
    device->nApertureSize = seed;
    device->nUVMode = seed + 1;
    device->tCalibTime = 1600000000 + seed;
    device->nCalibHours = seed % 32 + 1;
    device->nGreenRun = seed;
    device->dPortPlateSizeInchesAtCalibrate = seed / 8.0;
    for (int i = 0; i < 148; ++i) {
        device->fAbsWhiteSE[i] = static_cast<float>(seed + i);
        device->fGreenData[i] = static_cast<float>(seed) / 4.0f;
    }
    return device;
}
