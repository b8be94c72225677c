# The direction of the driver's dependencies, checked on the includes (cmake -P, with ROOT
# set to the source tree):
#   src/core/**   includes only core headers (and the resource ids, plain numbers): it is
#                 the platform-free core;
#   src/module/   includes only core and module headers: the bottom of the Win32 layers;
#   src/driver/   is the top: no file outside it includes its headers;
#   host/         uses the DLL through its exports: of the driver's sources it includes
#                 only platform-free core headers.
# A file compiled into a test build of the driver itself is one of the driver's files, wherever
# it lives: those are named in `driver_parts`.
cmake_minimum_required(VERSION 3.20)

set(failures "")
set(driver_parts tests/host/mingw_runtime_host/throwing_export.cpp)

# Appends a line for every quoted include of the files in `folder` that breaks the rule:
# with ONLY, every include must match `pattern` (a regular expression); with NOT, none may.
function(check_folder folder mode pattern)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file ${files})
    file(RELATIVE_PATH name ${ROOT} ${file})
    if(name IN_LIST driver_parts)
      continue()
    endif()
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      if(header MATCHES "${pattern}")
        set(matches TRUE)
      else()
        set(matches FALSE)
      endif()
      if((mode STREQUAL "ONLY" AND NOT matches) OR (mode STREQUAL "NOT" AND matches))
        set(failures "${failures}${name} includes \"${header}\"\n" PARENT_SCOPE)
      endif()
    endforeach()
  endforeach()
endfunction()

check_folder(src/core ONLY "^core/|^resources/resource_ids\\.h$")
check_folder(src/module ONLY "^(core|module)/|^Corvane32\\.h$")
foreach(folder src/log src/ui src/settings src/exchange src/instrument src/resources tests host pathservice kvx simulator)
  check_folder(${folder} NOT "^driver/")
endforeach()
check_folder(host ONLY "^core/|^[^/]*$")

if(failures)
  message(FATAL_ERROR "includes against the direction of the layers:\n${failures}")
endif()
message(STATUS "the layers' includes run one way")
