# What both Windows cross builds share: mingw-w64 with posix threads, the runtime linked
# statically, programs run under Wine. Included by the toolchain file of each bitness, which
# sets the compilers' prefix (CORVANE_MINGW_TARGET), CMAKE_SYSTEM_PROCESSOR and the Wine runner
# (CORVANE_WINE_RUNNER).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER   ${CORVANE_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CORVANE_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER  ${CORVANE_MINGW_TARGET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${CORVANE_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Link the runtime statically so every binary needs only system DLLs.
foreach(k EXE SHARED MODULE)
  set(CMAKE_${k}_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/${CORVANE_WINE_RUNNER})
