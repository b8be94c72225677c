# Declares the tests of one GoogleTest program together with the shared state they use.
#
#   corvane_discover_tests(<target> TIMEOUT <s> LABELS <l>... [LOCKS <lock>...]
#                          [SHARED_LOCKS <lock>... [ALONE <regex>...]] [FIXTURES <f>...]
#                          [PREFIX <p> FILTER <gtest filter> ENVIRONMENT <VAR=value>...])
#
# Every Windows test program runs in one Wine prefix, so its processes share the prefix's
# registry, COM registrations, printers, desktop and process list, and the machine's loopback
# ports. A test program names here every such resource its tests use (see
# docs/tests.md, "What tests share", for the list) and the fixtures that must have run
# before it:
#   LOCKS         its tests change the resource, or need it to stay as it is: a test runs
#                 with no other test of that lock beside it;
#   SHARED_LOCKS  its tests only read the resource, or use it in a way that leaves every
#                 other reader alone: they run beside each other, never beside a test that
#                 holds the lock alone. Tests whose full name matches an ALONE regex hold
#                 these locks alone instead. The others are told which locks they share by
#                 the variable CORVANE_SHARED_LOCKS of their environment.
#
# PREFIX, FILTER and ENVIRONMENT register some of the program's tests a second time, under
# names that start with the prefix, with variables set in their environment (the ALONE
# regexes still match the names without the prefix).
#
# ctest knows only exclusive locks, so a lock is kept as kCorvaneLockSlots locks "<lock>#<n>":
# a test holding it alone holds every slot, a reader holds one (the readers of a program take
# the slots in turn). More readers than slots at once would wait for each other.
#
# gtest_discover_tests' own PROPERTIES cannot carry a list (with discovery at test time only
# the first item of "a;b" arrives, and the words after it are taken as property names), so
# the properties are set by a script that ctest reads after the discovered list.
set(CORVANE_LOCK_SLOTS 8)

function(corvane_lock_slots out)
  set(slots)
  math(EXPR last "${CORVANE_LOCK_SLOTS} - 1")
  foreach(lock IN LISTS ARGN)
    foreach(n RANGE ${last})
      list(APPEND slots "${lock}#${n}")
    endforeach()
  endforeach()
  set(${out} "${slots}" PARENT_SCOPE)
endfunction()

# A test added with add_test that holds locks alone: corvane_lock_test(<test> <lock>...).
function(corvane_lock_test test)
  corvane_lock_slots(slots ${ARGN})
  set_tests_properties(${test} PROPERTIES RESOURCE_LOCK "${slots}")
endfunction()

function(corvane_discover_tests target)
  cmake_parse_arguments(ARG "" "TIMEOUT;PREFIX;FILTER" "LABELS;LOCKS;SHARED_LOCKS;ALONE;FIXTURES;ENVIRONMENT" ${ARGN})
  if(NOT ARG_TIMEOUT OR NOT ARG_LABELS)
    message(FATAL_ERROR "corvane_discover_tests(${target}): TIMEOUT and LABELS are required")
  endif()
  if(ARG_ALONE AND NOT ARG_SHARED_LOCKS)
    message(FATAL_ERROR "corvane_discover_tests(${target}): ALONE needs SHARED_LOCKS")
  endif()
  set(list ${target}_TESTS)
  set(variant "")
  if(ARG_PREFIX)
    string(MAKE_C_IDENTIFIER "${ARG_PREFIX}" variant)
    set(list ${target}_${variant}_TESTS)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 TEST_LIST ${list} TEST_PREFIX "${ARG_PREFIX}"
      TEST_FILTER "${ARG_FILTER}")
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 TEST_LIST ${list})
  endif()
  set(environment "${ARG_ENVIRONMENT}")

  set(properties "TIMEOUT ${ARG_TIMEOUT} LABELS \"${ARG_LABELS}\"")
  if(ARG_FIXTURES)
    string(APPEND properties " FIXTURES_REQUIRED \"${ARG_FIXTURES}\"")
  endif()
  corvane_lock_slots(own ${ARG_LOCKS})
  corvane_lock_slots(alone ${ARG_LOCKS} ${ARG_SHARED_LOCKS})
  if(ARG_ENVIRONMENT)
    string(APPEND properties " ENVIRONMENT \"${environment}\"")
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}${variant}_properties.cmake)
  file(WRITE ${script}
    "# Written by corvane_discover_tests: the shared state of ${target}'s tests.\n"
    "if(${list})\n"
    "  set_tests_properties(\${${list}} PROPERTIES ${properties})\n")
  if(ARG_SHARED_LOCKS)
    string(REPLACE ";" "," shared_names "${ARG_SHARED_LOCKS}")
    set(shared_environment "CORVANE_SHARED_LOCKS=${shared_names}")
    if(environment)
      string(APPEND shared_environment ";${environment}")
    endif()
    set(patterns)
    foreach(regex IN LISTS ARG_ALONE)
      string(APPEND patterns " [==[${regex}]==]")
    endforeach()
    file(APPEND ${script}
      "  set(slot 0)\n"
      "  foreach(test IN LISTS ${list})\n"
      "    set(alone FALSE)\n"
      "    string(LENGTH \"${ARG_PREFIX}\" prefix_length)\n"
      "    string(SUBSTRING \"\${test}\" \${prefix_length} -1 name)\n"
      "    foreach(regex IN ITEMS${patterns})\n"
      "      if(name MATCHES \"\${regex}\")\n"
      "        set(alone TRUE)\n"
      "      endif()\n"
      "    endforeach()\n"
      "    if(alone)\n"
      "      set_tests_properties(\"\${test}\" PROPERTIES RESOURCE_LOCK \"${alone}\")\n"
      "    else()\n"
      "      set(locks \"${own}\")\n"
      "      foreach(lock IN ITEMS ${ARG_SHARED_LOCKS})\n"
      "        list(APPEND locks \"\${lock}#\${slot}\")\n"
      "      endforeach()\n"
      "      set_tests_properties(\"\${test}\" PROPERTIES RESOURCE_LOCK \"\${locks}\"\n"
      "        ENVIRONMENT \"${shared_environment}\")\n"
      "      math(EXPR slot \"(\${slot} + 1) % ${CORVANE_LOCK_SLOTS}\")\n"
      "    endif()\n"
      "  endforeach()\n")
  elseif(own)
    file(APPEND ${script}
      "  set_tests_properties(\${${list}} PROPERTIES RESOURCE_LOCK \"${own}\")\n")
  endif()
  file(APPEND ${script} "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
