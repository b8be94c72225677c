# Every test that docs/deliberately-safer.md names as the proof of a row exists (cmake -P, with
# ROOT set to the source tree): a renamed or dropped test would otherwise leave a row that
# claims a proof nobody runs. The names are the backquoted texts of each row's last cell:
#   Suite.Test, Prefix/Suite.Test, Prefix/Suite.Test/Case   GoogleTest names; a Case may hold
#                                                          `*` or a <placeholder>; Suite.* is
#                                                          every test of a suite
#   name_fuzzer                                            a fuzz target of tests/
#   some/folder/                                           a folder of the tree
cmake_minimum_required(VERSION 3.20)

set(failures "")
set(identifier "[A-Za-z0-9_]+")
set(blank "[ \t\r\n]*")

# The test sources as one text, `;` taken out so that the text never splits as a list.
set(sources "")
file(GLOB_RECURSE files ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.txt
     ${ROOT}/tests/*.cmake)
foreach(file ${files})
  file(READ ${file} text)
  string(REPLACE ";" "," text "${text}")
  string(APPEND sources "${text}\n")
endforeach()

# Suite.Test of every TEST, TEST_F and TEST_P; Prefix/Suite of every instantiation.
set(tests "")
string(REGEX MATCHALL "TEST(_F|_P)?\\(${blank}${identifier},${blank}${identifier}${blank}\\)"
       found "${sources}")
foreach(line ${found})
  string(REGEX REPLACE "TEST(_F|_P)?\\(${blank}(${identifier}),${blank}(${identifier}).*" "\\2.\\3"
         name "${line}")
  list(APPEND tests ${name})
endforeach()
set(instantiations "")
string(REGEX MATCHALL "INSTANTIATE_TEST_SUITE_P\\(${blank}${identifier},${blank}${identifier}"
       found "${sources}")
foreach(line ${found})
  string(REGEX REPLACE "INSTANTIATE_TEST_SUITE_P\\(${blank}(${identifier}),${blank}(${identifier})"
         "\\1/\\2" name "${line}")
  list(APPEND instantiations ${name})
endforeach()

function(check_test_name name)
  if(NOT name MATCHES "^((${identifier})/)?(${identifier})\\.(${identifier}|\\*)(/(.+))?$")
    set(failures "${failures}\"${name}\" is no test name\n" PARENT_SCOPE)
    return()
  endif()
  set(prefix "${CMAKE_MATCH_2}")
  set(suite "${CMAKE_MATCH_3}")
  set(test "${CMAKE_MATCH_4}")
  set(case "${CMAKE_MATCH_6}")
  set(of_suite ${tests})
  list(FILTER of_suite INCLUDE REGEX "^${suite}\\.")
  if(test STREQUAL "*" AND NOT of_suite)
    set(failures "${failures}${name}: no test of suite ${suite}\n" PARENT_SCOPE)
    return()
  endif()
  if(NOT test STREQUAL "*" AND NOT "${suite}.${test}" IN_LIST tests)
    set(failures "${failures}${name}: no test ${suite}.${test}\n" PARENT_SCOPE)
    return()
  endif()
  if(prefix AND NOT "${prefix}/${suite}" IN_LIST instantiations)
    set(failures "${failures}${name}: ${suite} is not instantiated as ${prefix}\n" PARENT_SCOPE)
    return()
  endif()
  # A case's fixed part names a row of the test's table, in the sources as it is.
  string(REGEX REPLACE "\\*|<[^>]*>" "" fixed "${case}")
  if(fixed)
    string(FIND "${sources}" "${fixed}" at)
    if(at EQUAL -1)
      set(failures "${failures}${name}: no case ${fixed}\n" PARENT_SCOPE)
    endif()
  endif()
endfunction()

file(READ ${ROOT}/docs/deliberately-safer.md table)
string(REPLACE ";" "," table "${table}")
string(REGEX MATCHALL "\n\\|[^\n]*" rows "${table}")
set(named 0)
foreach(row ${rows})
  if(row MATCHES "^\n\\|[- |]*$")
    continue()
  endif()
  string(REGEX MATCH "\\|[^|]*\\|[ \t\r]*$" last "${row}")
  string(REGEX MATCHALL "`[^`]+`" names "${last}")
  foreach(quoted ${names})
    string(REGEX REPLACE "`" "" name "${quoted}")
    math(EXPR named "${named} + 1")
    if(name MATCHES "/$")
      if(NOT IS_DIRECTORY ${ROOT}/${name})
        set(failures "${failures}${name}: no such folder\n")
      endif()
    elseif(name MATCHES "^${identifier}_fuzzer$")
      string(FIND "${sources}" "${name}" at)
      if(at EQUAL -1)
        set(failures "${failures}${name}: no such fuzz target\n")
      endif()
    else()
      check_test_name("${name}")
    endif()
  endforeach()
endforeach()

if(named EQUAL 0)
  set(failures "no test named in the table: has its layout changed?\n")
endif()
if(failures)
  message(FATAL_ERROR "docs/deliberately-safer.md names tests that do not exist:\n${failures}")
endif()
message(STATUS "every test the table names exists (${named} names)")
