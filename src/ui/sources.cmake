list(APPEND CORVANE_WIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/guarded_dialog_procedure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/aperture_warning.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_measurement_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/white_file_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/absolute_white_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/absolute_white_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/option_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_before_ok.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uv_content_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uv_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cutoff_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spot_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gloss_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prompt_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calibration_dialog.cpp)
