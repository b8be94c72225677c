// A mark of no size inside the driver's unwind tables (the .eh_frame section), so that the
// section can be found in the loaded image: its name does not survive into the image's
// section table. A file of its own, without functions, so that nothing else of it lands there.
#include "driver/eh_frame_mark.h"

const char corvaneEhFrameMark[0] __attribute__((used, section(".eh_frame"), aligned(4))) = {};
