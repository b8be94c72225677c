// Where the control measurement dialog paints its list: a label and a value per
// wavelength, in as many columns of rows as the frame needs.
#pragma once
#include <string>
#include <vector>

struct ListText {
    int x;
    int y;
    std::string text;
};

// The inner rectangle of the frame, in the frame's client pixels.
struct ListArea {
    int left;
    int top;
    int right;
    int bottom;
};

// Rows of one column: as many text lines as fit between half a line at the top and half a
// line at the bottom, and at least one, so that a frame too small for a line still gets a
// (clipped) list instead of a division by zero.
int ControlListRows(int textHeight, int areaHeight);

// Label ("400nm :") and value (100 x reflectance, three decimals, seven wide) of every
// point: rows of textHeight from half a line down, columns 18 characters wide, values 9
// characters right of their labels. The labels come first, each followed by its value.
std::vector<ListText> ControlListLayout(int textHeight, int charWidth, const ListArea& area, int firstWavelength,
                                        const float* reflectance, int points);
