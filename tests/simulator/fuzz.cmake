# libFuzzer target for the frame parser (clang only), run for a bounded number of inputs.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(wire_frame_fuzzer ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/wire_frame_fuzzer.cpp)
  target_compile_options(wire_frame_fuzzer PRIVATE -fsanitize=fuzzer)
  target_link_options(wire_frame_fuzzer PRIVATE -fsanitize=fuzzer)
  target_link_libraries(wire_frame_fuzzer PRIVATE corvane_sim_core)
  add_test(NAME wire_frame_fuzzer COMMAND wire_frame_fuzzer -runs=100000 -max_len=2048 -seed=1)
  set_tests_properties(wire_frame_fuzzer PROPERTIES LABELS "native;fuzz" TIMEOUT 120)
endif()
