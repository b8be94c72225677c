#pragma once

// An address inside the driver's .eh_frame section (eh_frame_mark.cpp).
extern "C" const char corvaneEhFrameMark[];
