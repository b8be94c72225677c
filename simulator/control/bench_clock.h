// The clock both benchmarks read (corvane-host bench and kvx_bench): milliseconds of the
// performance counter, for how long a call took; not a time of day.
#pragma once

namespace simctl {

double NowMs();

}  // namespace simctl
