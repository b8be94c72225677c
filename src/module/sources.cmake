# The bottom module: the records every layer may use; it uses nothing but the core.
list(APPEND CORVANE_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/module_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/call_context.cpp)
