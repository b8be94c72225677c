# Settings store: the profile file access, the calibration directory and the host's path service.
list(APPEND CORVANE_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/profile_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_replace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_file_lock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calibration_directory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_driver_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/directory_tree.cpp)
