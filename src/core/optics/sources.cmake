list(APPEND CORVANE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sci_sce_switch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uv_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aperture_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sci_sce_choice.cpp)
