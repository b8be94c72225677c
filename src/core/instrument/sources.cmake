list(APPEND CORVANE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inst_base.cpp
  ${CMAKE_CURRENT_LIST_DIR}/error_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/identity_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/identity_reply.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instrument_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/carousel_wait.cpp)
