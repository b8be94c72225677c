/*
 * Computes where the control measurement list's texts are painted, filling each column top to
 * bottom before moving right.
 */
#include "core/report/control_list_layout.h"

#include "core/report/report_layout.h"
#include "core/ui/number_text.h"

#include <algorithm>

int ControlListRows(int textHeight, int areaHeight)
{
    textHeight = std::max(textHeight, 1);
    int half = textHeight / 2;
    // Example: text height 16 and area height 200 give (200 - 16) / 16 = 11 rows.
    return std::max((areaHeight - 2 * half) / textHeight, 1);
}

std::vector<ListText> ControlListLayout(int textHeight, int charWidth, const ListArea& area, int firstWavelength,
                                        const float* reflectance, int points)
{
    const int half = textHeight / 2;
    const int labelX = 3;
    const int valueX = 9 * charWidth + 3;
    const int columnWidth = 18 * charWidth;
    const int rows = ControlListRows(textHeight, area.bottom - area.top);

    std::vector<ListText> texts;
    for (int i = 0; i < points; ++i) {
        // With 11 rows, point 11 opens the second column at row 0. Reflectance must hold `points`
        // values as fractions: 0.5234 shows as 52.340.
        int columnLeft = columnWidth * (i / rows) + area.left;
        int y = textHeight * (i % rows) + half;
        char value[kFixedTextMax + 1];
        FormatFixed(value, sizeof value, 3, 100.0f * reflectance[i]);
        texts.push_back({columnLeft + labelX, y, WavelengthLabel(firstWavelength, i)});
        texts.push_back({columnLeft + valueX, y, value});
    }
    return texts;
}
