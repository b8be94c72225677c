list(APPEND CORVANE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/format_date.cpp
  ${CMAKE_CURRENT_LIST_DIR}/format_decimal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printer_entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_list_layout.cpp)
