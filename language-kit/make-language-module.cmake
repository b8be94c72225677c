# Makes a language module for Corvane32.dll from a translation table, with the MinGW tools:
#
#   cmake -DLANG=es -DTABLE=es.txt -P make-language-module.cmake
#
#   LANG     the language's code, as the table's lines begin ("es" for  es "...")
#   TABLE    the translation table (format: see de.txt and docs/language-modules.md)
#   OUTPUT   the module to write (default: Corvane32_<LANG>.dll in the current folder)
#   MACHINE  x86 (default) for 32-bit hosts and the driver of bin/x86, x64 for 64-bit hosts and
#            the driver of bin/x64: a host loads only a module of its own bitness
#   TOOLS    the MinGW tools' prefix (default: i686-w64-mingw32- for x86, x86_64-w64-mingw32-
#            for x64; "" for a MinGW whose windres and gcc make programs of MACHINE under
#            their plain names)
#
# The texts go over the English template Corvane32.rc of this folder; the script stops, naming
# them, when the table lacks a text of the template, holds one it no longer has, or changes a
# message's format arguments. It also stops when the tools made a module of the other machine.
cmake_minimum_required(VERSION 3.16)
set(kit ${CMAKE_CURRENT_LIST_DIR})

foreach(required LANG TABLE)
  if(NOT DEFINED ${required} OR "${${required}}" STREQUAL "")
    message(FATAL_ERROR "usage: cmake -DLANG=<code> -DTABLE=<table> [-DOUTPUT=<module.dll>] [-DMACHINE=x86|x64] [-DTOOLS=<prefix>] -P make-language-module.cmake")
  endif()
endforeach()
if(NOT DEFINED OUTPUT)
  set(OUTPUT Corvane32_${LANG}.dll)
endif()
# The machine each name stands for in a PE header, and the MinGW tools that make it.
if(NOT DEFINED MACHINE OR MACHINE STREQUAL "" OR MACHINE STREQUAL "x86")
  set(MACHINE x86)
  set(machine_code 014c)
  set(default_tools i686-w64-mingw32-)
elseif(MACHINE STREQUAL "x64")
  set(machine_code 8664)
  set(default_tools x86_64-w64-mingw32-)
else()
  message(FATAL_ERROR "MACHINE is x86 (32-bit hosts) or x64 (64-bit hosts), not \"${MACHINE}\"")
endif()
if(NOT DEFINED TOOLS)
  set(TOOLS ${default_tools})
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

# The machine the module was made for, from its PE header (the offset of the header at 0x3c,
# the machine in the two bytes after "PE\0\0", little-endian): a MinGW under plain names may make
# the other one, and a host could not load that module.
file(READ ${OUTPUT} header_offset OFFSET 60 LIMIT 4 HEX)
string(REGEX REPLACE "^(..)(..)(..)(..)$" "\\4\\3\\2\\1" header_offset "${header_offset}")
math(EXPR header_offset "0x${header_offset} + 4")
file(READ ${OUTPUT} made_code OFFSET ${header_offset} LIMIT 2 HEX)
string(REGEX REPLACE "^(..)(..)$" "\\2\\1" made_code "${made_code}")
if(NOT made_code STREQUAL machine_code)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${TOOLS}gcc made a module for the machine ${made_code}, not for ${MACHINE} (${machine_code}): set TOOLS to the tools of ${MACHINE}")
endif()
message(STATUS "Made ${OUTPUT} for ${MACHINE}")
