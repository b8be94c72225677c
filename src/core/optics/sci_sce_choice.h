// The specular dialog's radios: "Included" and "Excluded".
#pragma once
#include <cstdint>

// The radio showing a specular mode, read from its low byte: 0 excluded, 1 included;
// 0 (none) for any other value.
int SpecularRadioFor(int32_t specular);
// The specular mode a radio chooses; false, choice unchanged, for any other id.
bool ChooseSpecularRadio(int id, int32_t* choice);
