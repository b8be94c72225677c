/*
 * Maps the 40 edit ids of the white-values dialog to value indices and back, and checks values
 * against the certified range.
 */
#include "core/white/white_value_edits.h"

#include "core/white/absolute_white_file.h"

int WhiteEditId(int index)
{
    // Index 0 gives 23360 and index 39 gives 23750, so the id ends in the wavelength.
    return kFirstWhiteEditId + kWhiteEditIdStep * index;
}

int WhiteEditIndex(int controlId)
{
    int offset = controlId - kFirstWhiteEditId;
    // 23370 gives offset 10 and index 1; 23365 fails the step test, and 23760 would be index 40,
    // past the last, so both give -1.
    if (offset < 0 || offset % kWhiteEditIdStep != 0 || offset / kWhiteEditIdStep >= kAbsWhiteValues)
        return -1;
    return offset / kWhiteEditIdStep;
}

bool WhiteValueInRange(float value)
{
    // Both comparisons are false for NaN, so NaN is out of range.
    return value >= kLeastWhiteValue && value <= kGreatestWhiteValue;
}

int FirstWhiteValueOutOfRange(const float* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (!WhiteValueInRange(values[i]))
            return i;
    return -1;
}

bool WhiteValuesDiffer(const float* before, const float* after, int count)
{
    for (int i = 0; i < count; ++i)
        if (!(after[i] == before[i]))
            return true;
    return false;
}
