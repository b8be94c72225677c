# The .def file a target links with, for the bitness being built.
#
#   corvane_def(<variable> <.def>)
#
# The .def files are written for 32-bit Windows, where stdcall functions carry their argument
# bytes in their names ("_init@8" = KvxInit@8, DerezUv = DerezUv@16). 64-bit Windows has one
# calling convention and no such decoration: there the same file is rewritten with plain names
# (init = KvxInit, DerezUv = DerezUv); C++ names ("?name@@YAHXZ") stay as they are.
function(corvane_def variable def)
  get_filename_component(def "${def}" ABSOLUTE)
  if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(${variable} "${def}" PARENT_SCOPE)
    return()
  endif()
  file(READ "${def}" text)
  string(REGEX REPLACE "\"_([A-Za-z_][A-Za-z0-9_]*)@[0-9]+\"" "\\1" text "${text}")
  string(REGEX REPLACE "([A-Za-z_][A-Za-z0-9_]*)@[0-9]+" "\\1" text "${text}")
  get_filename_component(name "${def}" NAME)
  file(RELATIVE_PATH where "${PROJECT_SOURCE_DIR}" "${def}")
  string(MAKE_C_IDENTIFIER "${where}" folder)
  set(plain "${PROJECT_BINARY_DIR}/def64/${folder}/${name}")
  file(CONFIGURE OUTPUT "${plain}" CONTENT "${text}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${def}")
  set(${variable} "${plain}" PARENT_SCOPE)
endfunction()
