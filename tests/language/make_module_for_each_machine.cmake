# Makes a language module with the language kit's script, as a host vendor does, for each
# machine, and runs the kit's check program of this build on it: the module of the check's own
# bitness is complete, the other one is refused with the bitness named.
#   cmake -DRUNNER=wine-run.sh -DCHECKER=check_language_module.exe -DMACHINE=x86|x64
#         -DKIT_FILES="file;..." -DICONS=<folder> -DRESOURCE_IDS=<resource_ids.h>
#         -DTABLE=de.txt -DWORK=<folder> -P make_module_for_each_machine.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/language-kit)
file(COPY ${KIT_FILES} ${ICONS} DESTINATION ${WORK}/language-kit)
file(COPY_FILE ${RESOURCE_IDS} ${WORK}/language-kit/Corvane32Resources.h)
get_filename_component(folder ${CHECKER} DIRECTORY)
if(MACHINE STREQUAL x64)
  set(other x86)
  set(refusal "it is not a module for 64-bit hosts (make it with -DMACHINE=x64)")
else()
  set(other x64)
  set(refusal "it is not a module for 32-bit hosts (make it with -DMACHINE=x86)")
endif()

set(problems "")
foreach(made ${MACHINE} ${other})
  set(module ${WORK}/Corvane32_de_${made}.dll)
  execute_process(COMMAND ${CMAKE_COMMAND} -DLANG=de -DTABLE=${TABLE} -DMACHINE=${made} -DOUTPUT=${module}
                          -P ${WORK}/language-kit/make-language-module.cmake
    RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message("${output}")
  if(NOT code EQUAL 0)
    string(APPEND problems "\n  the script made no module for ${made}")
    continue()
  endif()
  execute_process(COMMAND ${RUNNER} ${CHECKER} Z:${module} WORKING_DIRECTORY ${folder}
    RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message("${output}")
  if(made STREQUAL MACHINE)
    set(expected_code 0)
    set(expected_line "Z:${module} is complete")
  else()
    set(expected_code 2)
    set(expected_line "cannot load Z:${module}: ${refusal}")
  endif()
  if(NOT code EQUAL expected_code)
    string(APPEND problems "\n  the module for ${made}: exit code ${code}, expected ${expected_code}")
  endif()
  string(FIND "${output}" "${expected_line}\n" at)
  if(at LESS 0)
    string(APPEND problems "\n  the module for ${made}: no line: ${expected_line}")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "language modules made for each machine:${problems}")
endif()
