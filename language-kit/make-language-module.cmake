# Makes a language module for Corvane32.dll from a translation table, with the MinGW tools:
#
#   cmake -DLANG=es -DTABLE=es.txt -P make-language-module.cmake
#
#   LANG     the language's code, as the table's lines begin ("es" for  es "...")
#   TABLE    the translation table (format: see de.txt and docs/language-modules.md)
#   OUTPUT   the module to write (default: Corvane32_<LANG>.dll in the current folder)
#   TOOLS    the MinGW tools' prefix (default: i686-w64-mingw32-; "" for a MinGW whose
#            windres and gcc make 32-bit programs under their plain names)
#
# The texts go over the English template Corvane32.rc of this folder; the script stops, naming
# them, when the table lacks a text of the template, holds one it no longer has, or changes a
# message's format arguments. The module is 32-bit, like the driver.
cmake_minimum_required(VERSION 3.16)
set(kit ${CMAKE_CURRENT_LIST_DIR})

foreach(required LANG TABLE)
  if(NOT DEFINED ${required} OR "${${required}}" STREQUAL "")
    message(FATAL_ERROR "usage: cmake -DLANG=<code> -DTABLE=<table> [-DOUTPUT=<module.dll>] [-DTOOLS=<prefix>] -P make-language-module.cmake")
  endif()
endforeach()
if(NOT DEFINED OUTPUT)
  set(OUTPUT Corvane32_${LANG}.dll)
endif()
if(NOT DEFINED TOOLS)
  set(TOOLS i686-w64-mingw32-)
endif()
get_filename_component(TABLE "${TABLE}" ABSOLUTE)
get_filename_component(OUTPUT "${OUTPUT}" ABSOLUTE)
get_filename_component(output_name "${OUTPUT}" NAME_WE)
get_filename_component(output_folder "${OUTPUT}" DIRECTORY)
set(work ${output_folder}/${output_name}.files)
file(MAKE_DIRECTORY ${work})

find_program(windres ${TOOLS}windres)
find_program(gcc NAMES ${TOOLS}gcc ${TOOLS}gcc-posix ${TOOLS}gcc-win32)
if(NOT windres OR NOT gcc)
  message(FATAL_ERROR "MinGW's ${TOOLS}windres and ${TOOLS}gcc are needed (set TOOLS to their prefix)")
endif()

function(run step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${step} failed (${result})")
  endif()
endfunction()

# The template with the table's texts, the same way the driver's own language modules are made.
run("Translating" ${CMAKE_COMMAND} -DINPUT=${kit}/Corvane32.rc -DTABLE=${TABLE} -DLANG=${LANG}
    -DOUTPUT=${work}/${output_name}.rc -P ${kit}/translate.cmake)
# The icons and the resource-id header are found in this folder.
run("windres" ${windres} --input-format=rc --output-format=coff -I ${kit}
    -i ${work}/${output_name}.rc -o ${work}/resources.o)
run("Linking" ${gcc} -shared -s -static-libgcc -o ${OUTPUT} ${kit}/resource_module.c ${work}/resources.o)
message(STATUS "Made ${OUTPUT}")
