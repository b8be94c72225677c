// The UV content, which both the UV dialog and the cut-off dialog choose: the cut-off filter
// FL40 is the filter that excludes the UV.
#pragma once
#include <cstdint>

constexpr int32_t kUvExcluded = 0;
constexpr int32_t kUvIncluded = 1;

// The UV mode a filter request asks for: `cutoff` is how far the filter cuts above 400 nm,
// `uvPercent` the UV content. Only the 400 nm filter exists, with 0 % or 100 % UV; any
// other request gives false and leaves uvMode alone.
bool UvModeForRequest(int cutoff, float uvPercent, int32_t* uvMode);

// The radio that shows a UV mode: "100 % UV" for included (1), "0 % UV" for anything else.
int UvRadioFor(int32_t uvMode);

// The UV mode the two radios choose, read in the order excluded, included; `start` when
// neither is checked.
int32_t UvChoiceFromRadios(int32_t start, bool excludedChecked, bool includedChecked);
