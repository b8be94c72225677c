# libFuzzer targets for the wire protocol (clang only), run for a bounded number of inputs.
# The code they read through is compiled into each target, so that the fuzzer follows the
# branches inside it.
include(${PROJECT_SOURCE_DIR}/cmake/CorvaneFuzzers.cmake)
set(SIM_CORE_DIR ${PROJECT_SOURCE_DIR}/simulator/core)
set(WIRE_DIR ${PROJECT_SOURCE_DIR}/wire)

# The frame parser and the simulated instrument's request handlers; inputs reach beyond one
# measurement request (45 056 bytes and its frame), and a valid one is among the seeds.
corvane_fuzzer(wire_frame_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/wire_frame_fuzzer.cpp ${WIRE_DIR}/wire_protocol.cpp
    ${SIM_CORE_DIR}/instrument.cpp ${SIM_CORE_DIR}/sample_record.cpp ${SIM_CORE_DIR}/identity.cpp
    ${SIM_CORE_DIR}/tiles.cpp
  LIBS corvane_colorimetry INCLUDES ${SIM_CORE_DIR} ${WIRE_DIR}
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus/wire_frame MAX_LEN 50000)
# The communication library's handling of frames from a hostile instrument.
corvane_fuzzer(library_frames_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/library_frames_fuzzer.cpp ${PROJECT_SOURCE_DIR}/kvx/frame_handling.cpp
    ${WIRE_DIR}/wire_protocol.cpp
  INCLUDES ${PROJECT_SOURCE_DIR}/kvx ${WIRE_DIR}
  SEEDS ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus/library_frames MAX_LEN 70000)
