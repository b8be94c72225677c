list(APPEND CORVANE_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/corvane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/corvane_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calib_time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optical_steps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unwritten_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stored_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status.cpp
  ${CMAKE_CURRENT_LIST_DIR}/measurement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calibration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/connection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/event_thread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comm_credentials.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comm_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/comm_library_location.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instrument_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wait.cpp)
