# Settings store: the settings file, the calibration directory and the host's path service.
list(APPEND CORVANE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/settings_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/directory_text.cpp)
list(APPEND CORVANE_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/profile_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calib_time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calibration_directory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_driver_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/directory_tree.cpp)
