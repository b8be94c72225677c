list(APPEND CORVANE_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/live_owner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/corvane_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resource_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp)
