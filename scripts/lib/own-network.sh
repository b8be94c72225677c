#!/usr/bin/env bash
# own-network.sh COMMAND...: runs COMMAND with a loopback and a virtual display of its own. It is
# started by `unshare -n` (scripts/test), so COMMAND's fixed ports (the simulators' 11111 and
# 11112) never meet another run's. The display is its own too: a program in this network cannot
# reach the display of the network it came from (its socket lives in that network), and reaching
# it through the socket file in /tmp would find whichever display started there last. Only the
# 64-bit prefix's Wine is ended with the display: the 32-bit prefix belongs to the other tiers.
set -uo pipefail
ip link set lo up || exit 1
source "$(dirname "$0")/display.sh"
unset WINE_TEST_DISPLAY CORVANE_XVFB_PID
end_wine_on_display win64   # started on the other display (the build runs programs in it)
start_virtual_display
"$@"
status=$?
stop_virtual_display win64
exit $status
