# Benchmark of the library's exchanges over loopback; ctest runs it only with a tiny count.
add_executable(kvx_bench ${CMAKE_CURRENT_LIST_DIR}/kvx_bench.cpp)
target_link_libraries(kvx_bench PRIVATE corvane_simctl)
add_dependencies(kvx_bench KVXCommunication corvane_simulation)
add_test(NAME kvx_bench_smoke COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:kvx_bench> --count 3)
set_tests_properties(kvx_bench_smoke PROPERTIES TIMEOUT 60 LABELS "simulator;bench")
corvane_lock_test(kvx_bench_smoke corvane_instrument)
