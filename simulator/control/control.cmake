# Control client and process helper for Windows test programs and the demo, and the
# benchmarks' clock.
add_library(corvane_simctl STATIC
  ${CMAKE_CURRENT_LIST_DIR}/sim_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sim_process.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kvx_api.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bench_clock.cpp)
target_include_directories(corvane_simctl PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(corvane_simctl PUBLIC corvane_interfaces corvane_wire_net)

add_executable(corvane_simctl_tool ${CMAKE_CURRENT_LIST_DIR}/simctl_main.cpp)
set_target_properties(corvane_simctl_tool PROPERTIES OUTPUT_NAME corvane-simctl)
corvane_version_resource(corvane_simctl_tool "Control tool for the simulated Corvane")
target_link_libraries(corvane_simctl_tool PRIVATE corvane_simctl)
