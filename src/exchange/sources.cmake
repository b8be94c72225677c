list(APPEND CORVANE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/measurement_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sample_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/white_calibration_reply.cpp)
list(APPEND CORVANE_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/device_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/measurement_record_init.cpp)
