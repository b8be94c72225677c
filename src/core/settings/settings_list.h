// The three float tables of the settings file ("AbsWhiteSE", "AbsWhiteSI", "GreenData") are
// stored as one comma-separated value each.
#pragma once
#include <cstddef>
#include <string>

constexpr std::size_t kSettingsListItems = 148;
// Largest value the settings file holds for one list (and the size of the read buffer).
constexpr std::size_t kSettingsListMaxBytes = 10240;

// All `count` values as "%1.3f", joined by "," with no blanks and no trailing separator.
// Never longer than kSettingsListMaxBytes - 1 characters: a list that would not fit ends
// at the last whole item that does.
std::string FormatSettingsList(const float* values, std::size_t count);

// Splits `text` at "," the way strtok does (empty items are skipped) and stores each item's
// atof value into values[0], values[1], ... until the items end or `capacity` elements are
// filled. Elements beyond the last item keep their values. Returns the number stored.
// An item that is not a number within the stored range (StoredListItemInRange: no infinity,
// no NaN, nothing beyond a sane table value) is stored as 0.0 and counted in *rejected.
std::size_t ParseSettingsList(const char* text, float* values, std::size_t capacity,
                              std::size_t* rejected = nullptr);
