list(APPEND CORVANE_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/internal_steps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_guard.cpp)
# Compiled into Corvane32.dll itself, not into the static library.
set(CORVANE_EXPORT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/exports_lifetime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exports_identity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exports_measure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exports_optical_getters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exports_optical_setters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exports_calibration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exported_dialog_procedures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calibration_steps.cpp)
# DllMain and what it does at load and unload, also in the test build of the driver. The
# driver's own unwinder needs its tables only where 32-bit code unwinds through DWARF tables.
set(CORVANE_DLLMAIN_SOURCES ${CMAKE_CURRENT_LIST_DIR}/dllmain.cpp)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  list(APPEND CORVANE_DLLMAIN_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/own_unwinder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/eh_frame_mark.cpp)
endif()
