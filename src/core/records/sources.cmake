# Byte layouts and texts exchanged with the instrument.
list(APPEND CORVANE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/measurement_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sample_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/white_calibration_reply.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xml_value.cpp)
