// The wait that gives the instrument's carousel time to move, from the settings file's
// "CarouselMoveMS": every caller waits through this one clamp.
#pragma once
#include <cstdint>

// The longest wait a setting can ask for; the carousel needs well under a second.
constexpr uint32_t kCarouselMoveMaxWaitMs = 10000;

// A negative setting is no wait (as an unsigned wait it would last 49 days), and no setting
// keeps the host waiting longer than kCarouselMoveMaxWaitMs.
uint32_t CarouselMoveWaitMs(int32_t carouselMoveMs);
