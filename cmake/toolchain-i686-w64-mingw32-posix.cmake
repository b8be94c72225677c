# Cross build of the 32-bit Windows driver with mingw-w64 (posix threads), run under Wine.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CORVANE_MINGW_TARGET i686-w64-mingw32)
set(CORVANE_WINE_RUNNER wine-run.sh)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-posix-toolchain.cmake)
