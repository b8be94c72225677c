list(APPEND CORVANE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/format_date.cpp
  ${CMAKE_CURRENT_LIST_DIR}/format_decimal.cpp)
