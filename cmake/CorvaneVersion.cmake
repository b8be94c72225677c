# The version resource of every shipped program and DLL, made from the project's version.
#
#   corvane_version_resource(<target> "<file description>" ["<comments>"])
#
# Writes <target>_version.rc, which names the file and includes cmake/version_info.rc, and
# adds it to the target. The numbers come from one header, corvane_version.h, written from
# project(... VERSION ...) at configure time.
if(NOT DEFINED PROJECT_VERSION_TWEAK OR PROJECT_VERSION_TWEAK STREQUAL "")
  set(CORVANE_VERSION_BUILD 0)
else()
  set(CORVANE_VERSION_BUILD ${PROJECT_VERSION_TWEAK})
endif()
set(CORVANE_VERSION_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/corvane_version.h.in ${CORVANE_VERSION_DIR}/corvane_version.h @ONLY)
set(CORVANE_VERSION_RC ${CMAKE_CURRENT_LIST_DIR}/version_info.rc)

function(corvane_version_resource target description)
  set(comments "")
  if(ARGC GREATER 2)
    set(comments "#define CORVANE_FILE_COMMENTS \"${ARGV2}\"\n")
  endif()
  get_target_property(type ${target} TYPE)
  get_target_property(output ${target} OUTPUT_NAME)
  if(NOT output)
    set(output ${target})
  endif()
  if(type STREQUAL "EXECUTABLE")
    set(file_type VFT_APP)
    set(suffix ".exe")
  else()
    set(file_type VFT_DLL)
    set(suffix ".dll")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  file(CONFIGURE OUTPUT ${rc} CONTENT
"// Written by corvane_version_resource: the version resource of ${output}${suffix}.
#define CORVANE_FILE_DESCRIPTION \"${description}\"
#define CORVANE_INTERNAL_NAME \"${output}\"
#define CORVANE_ORIGINAL_FILENAME \"${output}${suffix}\"
#define CORVANE_FILE_TYPE ${file_type}
${comments}#include \"${CORVANE_VERSION_DIR}/corvane_version.h\"
#include \"${CORVANE_VERSION_RC}\"
")
  target_sources(${target} PRIVATE ${rc})
  # windres reports no included files to the build tool, so the dependencies are named.
  set_source_files_properties(${rc} PROPERTIES
    OBJECT_DEPENDS "${CORVANE_VERSION_RC};${CORVANE_VERSION_DIR}/corvane_version.h")
endfunction()
