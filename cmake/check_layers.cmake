# The direction of the dependencies, checked on the includes (cmake -P, with ROOT set to the
# source tree):
#   src/          every include runs downwards through the floors below, from the bottom up:
#                 the resource ids and the platform-free core, the module records, the log,
#                 the message helpers, the settings store, the exchange, the driver object,
#                 the print module, the dialogs, and the exports on top, whose headers nothing
#                 outside src/driver/ includes;
#   src/core/**   includes only core headers (and the resource ids, plain numbers);
#   src/module/   includes only core and module headers;
#   host/         uses the DLL through its exports: of the driver's sources it includes
#                 only platform-free core headers;
#   kvx/, simulator/  our communication library and the simulated instrument never include
#                 each other's headers; the protocol they share lives in wire/, which includes
#                 neither.
# A file compiled into a test build of the driver itself is one of the driver's files, wherever
# it lives: those are named in `driver_parts`.
cmake_minimum_required(VERSION 3.20)

set(failures "")
set(driver_parts tests/host/mingw_runtime_host/throwing_export.cpp)

# The quoted includes of the files in `folder`: for each, "<file relative to ROOT>|<header>".
function(quoted_includes folder out)
  set(found "")
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    file(RELATIVE_PATH name ${ROOT} ${file})
    if(name IN_LIST driver_parts)
      continue()
    endif()
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      list(APPEND found "${name}|${header}")
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Appends a line for every quoted include of the files in `folder` that breaks the rule:
# with ONLY, every include must match `pattern` (a regular expression); with NOT, none may.
function(check_folder folder mode pattern)
  quoted_includes(${folder} includes)
  foreach(include ${includes})
    string(REPLACE "|" ";" parts "${include}")
    list(GET parts 0 name)
    list(GET parts 1 header)
    if(header MATCHES "${pattern}")
      set(matches TRUE)
    else()
      set(matches FALSE)
    endif()
    if((mode STREQUAL "ONLY" AND NOT matches) OR (mode STREQUAL "NOT" AND matches))
      set(failures "${failures}${name} includes \"${header}\"\n" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# The floors of src/, from the bottom up. A file may include headers of its own floor and of
# the floors below it. ui/print/ is a floor of its own below ui/'s dialogs, which print.
set(floors resources core module log messages settings exchange instrument ui/print ui driver)

# The index of the floor a path under src/ (or an include path) belongs to; -1 for none.
function(floor_of path out)
  set(best -1)
  set(best_length 0)
  set(index 0)
  foreach(floor ${floors})
    string(LENGTH "${floor}/" length)
    string(SUBSTRING "${path}" 0 ${length} start)
    if(start STREQUAL "${floor}/" AND length GREATER best_length)
      set(best ${index})
      set(best_length ${length})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

function(check_floors)
  quoted_includes(src includes)
  foreach(include ${includes})
    string(REPLACE "|" ";" parts "${include}")
    list(GET parts 0 name)
    list(GET parts 1 header)
    string(REGEX REPLACE "^src/" "" path "${name}")
    floor_of("${path}" own)
    floor_of("${header}" used)
    if(own LESS 0)
      set(failures "${failures}${name} lies on no floor: add its folder to the floors\n")
    elseif(used GREATER own)
      list(GET floors ${own} own_name)
      list(GET floors ${used} used_name)
      set(failures "${failures}${name} includes \"${header}\": ${own_name}/ lies below ${used_name}/\n")
    endif()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# The header files under each of `roots`, relative to ROOT.
function(headers_under roots out)
  set(found "")
  foreach(root ${roots})
    file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${root}/*.h)
    list(APPEND found ${files})
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Appends a line for every quoted include of the files in `folder` that names a header of
# `forbidden`. kvx/ and simulator/ include by bare name through their targets' include
# folders, so a header is found as the compiler finds it: beside the including file first,
# then in the folders it may use (`allowed`); only one found nowhere else but in `forbidden`
# reaches into it.
function(check_apart folder forbidden allowed)
  quoted_includes(${folder} includes)
  headers_under("${allowed}" allowed_headers)
  headers_under("${forbidden}" forbidden_headers)
  foreach(include ${includes})
    string(REPLACE "|" ";" parts "${include}")
    list(GET parts 0 name)
    list(GET parts 1 header)
    get_filename_component(dir ${ROOT}/${name} DIRECTORY)
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${header}")
    if(EXISTS ${dir}/${header})
      get_filename_component(found ${dir}/${header} REALPATH)
      file(RELATIVE_PATH found ${ROOT} ${found})
      set(reach "")
      if(found MATCHES "^${forbidden}/")
        set(reach "${found}")
      endif()
    else()
      set(in_allowed ${allowed_headers})
      list(FILTER in_allowed INCLUDE REGEX "(^|/)${pattern}$")
      set(reach ${forbidden_headers})
      list(FILTER reach INCLUDE REGEX "(^|/)${pattern}$")
      if(in_allowed)
        set(reach "")
      endif()
    endif()
    if(reach)
      list(GET reach 0 first)
      set(failures "${failures}${name} includes \"${header}\" (${first}): ${folder}/ and ${forbidden}/ stay apart\n")
    endif()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

check_folder(src/core ONLY "^core/|^resources/resource_ids\\.h$")
check_folder(src/module ONLY "^(core|module)/|^Corvane32\\.h$")
check_floors()
foreach(folder tests host pathservice kvx simulator wire)
  check_folder(${folder} NOT "^driver/")
endforeach()
check_folder(host ONLY "^core/|^[^/]*$")
check_apart(kvx simulator "kvx;wire;interfaces")
check_apart(simulator kvx "simulator;wire;interfaces;colorimetry")
check_apart(wire kvx "wire")
check_apart(wire simulator "wire")

if(failures)
  message(FATAL_ERROR "includes against the direction of the layers:\n${failures}")
endif()
message(STATUS "the layers' includes run one way")
