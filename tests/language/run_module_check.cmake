# Runs the language kit's check_language_module on a module in the program's folder and holds
# its answer: the exit code, and lines that must appear ("|" between them).
#   cmake -DRUNNER=wine-run.sh -DCHECKER=check_language_module.exe -DMODULE=<name.dll>
#         -DEXIT_CODE=<n> -DLINES="line|line" -P run_module_check.cmake
get_filename_component(folder ${CHECKER} DIRECTORY)
execute_process(COMMAND ${RUNNER} ${CHECKER} ${MODULE} WORKING_DIRECTORY ${folder}
  RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
set(problems "")
if(NOT code EQUAL EXIT_CODE)
  string(APPEND problems "\n  exit code ${code}, expected ${EXIT_CODE}")
endif()
string(REPLACE "|" ";" lines "${LINES}")
foreach(line IN LISTS lines)
  string(FIND "${output}" "${line}\n" at)
  if(at LESS 0)
    string(APPEND problems "\n  no line: ${line}")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "check_language_module ${MODULE}:${problems}")
endif()
