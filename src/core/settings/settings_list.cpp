/*
 * Converts float tables to and from the single comma-separated value the settings file stores.
 * FormatSettingsList writes items until the byte limit would be passed. ParseSettingsList walks
 * the text item by item, converts each with strtod and lets StoredListItemInRange decide whether
 * it is kept or stored as 0.0.
 */
#include "core/settings/settings_list.h"

#include "core/settings/stored_values.h"

#include <cstdio>
#include <cstdlib>

namespace {

// atof of one item; the item is not terminated in the list, so it is copied first.
double ItemValue(const char* begin, std::size_t length)
{
    std::string item(begin, length);
    return std::strtod(item.c_str(), nullptr);
}

} // namespace

std::string FormatSettingsList(const float* values, std::size_t count)
{
    std::string list;
    char number[400];   // "%1.3f" of the largest float is 47 characters
    for (std::size_t i = 0; i < count; ++i) {
        int n = std::snprintf(number, sizeof number, "%1.3f", static_cast<double>(values[i]));
        if (n < 0)
            break;
        // Each item after the first also needs its comma.
        std::size_t added = static_cast<std::size_t>(n) + (list.empty() ? 0 : 1);
        // With a limit of 10239 characters, the first item that does not fit ends the list, and
        // the items after it are left out too.
        if (list.size() + added > kSettingsListMaxBytes - 1)
            break;
        if (!list.empty())
            list += ',';
        list += number;
    }
    return list;
}

std::size_t ParseSettingsList(const char* text, float* values, std::size_t capacity,
                              std::size_t* rejected)
{
    if (rejected)
        *rejected = 0;
    if (!text || !values)
        return 0;
    std::size_t stored = 0;
    const char* p = text;
    // Once `capacity` values are stored, the rest of the text is ignored.
    while (*p && stored < capacity) {
        // Runs of commas are skipped, so ",,1,2" yields two items.
        while (*p == ',')
            ++p;
        // Commas at the end add no item.
        if (!*p)
            break;
        const char* begin = p;
        while (*p && *p != ',')
            ++p;
        double value = ItemValue(begin, static_cast<std::size_t>(p - begin));
        bool taken = StoredListItemInRange(value);
        if (!taken && rejected)
            ++*rejected;
        // A rejected item still takes a slot, so the positions of the later items do not shift.
        values[stored++] = taken ? static_cast<float>(value) : 0.0f;
    }
    return stored;
}
