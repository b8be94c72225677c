// The decisions of the "Input of absolute white values" dialog: its 40 edits, one per
// wavelength from 360 to 750 nm, and the range a certified value may take.
#pragma once

constexpr int kFirstWhiteEditId = 23360;   // the edit of 360 nm; one every 10 ids
constexpr int kWhiteEditIdStep = 10;
constexpr float kLeastWhiteValue = 0.23f;
constexpr float kGreatestWhiteValue = 120.0f;
// What an edit holding a value out of range is set to.
constexpr float kWhiteValueReplacement = 100.0f;

// The control id of the edit for value `index` (0..39), and back; -1 for any other id.
int WhiteEditId(int index);
int WhiteEditIndex(int controlId);

// 0.23 to 120.0, both included. Not a number is out of range.
bool WhiteValueInRange(float value);
// The first of `count` values out of range, -1 when all are in range.
int FirstWhiteValueOutOfRange(const float* values, int count);
// Whether any value differs from the one before; not a number always differs.
bool WhiteValuesDiffer(const float* before, const float* after, int count);
