list(APPEND CORVANE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/absolute_white_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/white_file_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/white_value_edits.cpp)
