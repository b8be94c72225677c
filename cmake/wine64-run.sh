#!/bin/bash
# Runs one Windows program under Wine in the project's own 64-bit prefix, as a 64-bit host's
# computer has it: 64-bit programs, and 32-bit ones (the surrogate, the simulators) beside them.
CORVANE_WINE_ARCH=win64 exec "$(dirname "$0")/wine-run.sh" "$@"
