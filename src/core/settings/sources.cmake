list(APPEND CORVANE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/settings_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_name_part.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stored_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_lock_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/directory_text.cpp)
