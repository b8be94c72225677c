# Declares the tests of one GoogleTest program together with the shared state they use.
#
#   corvane_discover_tests(<target> TIMEOUT <s> LABELS <l>... [LOCKS <lock>...] [FIXTURES <f>...])
#
# Every Windows test program runs in one Wine prefix, so its processes share the prefix's
# registry, COM registrations, printers and desktop, and the machine's loopback ports. A test
# program names here every such resource its tests read or write (LOCKS, see
# docs/architecture.md for the list) and the fixtures that must have run before it; ctest
# then never runs two tests of one lock at the same time.
#
# gtest_discover_tests' own PROPERTIES cannot carry a list (with discovery at test time only
# the first item of "a;b" arrives, and the words after it are taken as property names), so
# the properties are set by a script that ctest reads after the discovered list.
function(corvane_discover_tests target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LABELS;LOCKS;FIXTURES" ${ARGN})
  if(NOT ARG_TIMEOUT OR NOT ARG_LABELS)
    message(FATAL_ERROR "corvane_discover_tests(${target}): TIMEOUT and LABELS are required")
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 TEST_LIST ${target}_TESTS)

  set(properties "TIMEOUT ${ARG_TIMEOUT} LABELS \"${ARG_LABELS}\"")
  if(ARG_LOCKS)
    string(APPEND properties " RESOURCE_LOCK \"${ARG_LOCKS}\"")
  endif()
  if(ARG_FIXTURES)
    string(APPEND properties " FIXTURES_REQUIRED \"${ARG_FIXTURES}\"")
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake)
  file(WRITE ${script}
    "# Written by corvane_discover_tests: the shared state of ${target}'s tests.\n"
    "if(${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES ${properties})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
