list(APPEND CORVANE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/calibration_validity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/conditions_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calibrated_conditions.cpp)
