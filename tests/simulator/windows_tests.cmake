# Contract and robustness tests: each test starts its own simulator process, most of them on
# the fixed ports, so every one holds the instrument lock alone (no host test's driver may
# see these emulators either).
add_executable(simulator_tests
  ${CMAKE_CURRENT_LIST_DIR}/contract_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contract_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/free_port_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/library_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/robustness_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_test.cpp)
target_include_directories(simulator_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(simulator_tests PRIVATE corvane_simctl corvane_sim_server corvane_sim_core GTest::gtest_main)
add_dependencies(simulator_tests KVXCommunication corvane_simulation corvane_usbdevice)
corvane_discover_tests(simulator_tests TIMEOUT 60 LABELS simulator LOCKS corvane_instrument)
