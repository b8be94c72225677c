# Cross build of the 64-bit Windows driver (for 64-bit hosts) with mingw-w64 (posix threads), run under Wine.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CORVANE_MINGW_TARGET x86_64-w64-mingw32)
set(CORVANE_WINE_RUNNER wine64-run.sh)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-posix-toolchain.cmake)
