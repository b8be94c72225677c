// The waits the driver must make, in milliseconds: the only fixed delays on its paths. The
// bench of corvane-host sets its timings beside them, so it takes them from here too.
#pragma once

// Every status check ends with this wait.
constexpr unsigned kStatusSettleWaitMs = 500;
// A status check that finds no attach or no running event thread yet waits in steps of
// this length for them, three at most.
constexpr unsigned kStatusAttachWaitMs = 1000;
// The event thread registers its events and waits this long before it counts as running;
// the connecting driver object gives it as long before it opens the link.
constexpr unsigned kEventThreadStartWaitMs = 1000;
// Opening a link waits in steps of this length for the attach event (three steps for USB,
// five for TCP).
constexpr unsigned kLinkAttachWaitMs = 1500;
// A link reset that could not open the link again waits this long before its one retry.
constexpr unsigned kLinkResetRetryWaitMs = 3000;
