/*
 * Clamps the configured carousel move time to a wait of 0 to 10000 ms; for example 60000 gives
 * 10000, and -5 gives 0.
 */
#include "core/instrument/carousel_wait.h"

uint32_t CarouselMoveWaitMs(int32_t carouselMoveMs)
{
    if (carouselMoveMs <= 0)
        return 0;
    uint32_t wait = static_cast<uint32_t>(carouselMoveMs);
    return wait < kCarouselMoveMaxWaitMs ? wait : kCarouselMoveMaxWaitMs;
}
