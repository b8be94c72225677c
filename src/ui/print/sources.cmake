list(APPEND CORVANE_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/print_module.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_report.cpp)
