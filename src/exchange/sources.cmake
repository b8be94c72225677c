# The exchanges with the instrument over an open link.
list(APPEND CORVANE_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/device_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/measurement_record_init.cpp)
