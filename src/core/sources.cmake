# The platform-free core: plain C++ without <windows.h>, also built natively under
# ASan/UBSan and for the fuzzers. Every folder below core/ lists CORVANE_CORE_SOURCES only.
list(APPEND CORVANE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/clock.cpp)
