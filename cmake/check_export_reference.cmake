# Checks that the driver's exports, its header and its reference agree:
#   cmake -DDEF=<Corvane32.def> -DHEADER=<Corvane32.h> -DREFERENCE=<exports.md> -P check_export_reference.cmake
#
# Every export of the .def must be declared in the header and documented in the reference,
# and everything the header declares or the reference documents as an export must be in the
# .def. An export under a decorated name ("?name@@...") is documented under its plain name,
# and the header and the reference both give its decorated name, since that is the name a
# host binds.
#
# What counts as declared: an entry X(type, name, (parameters)) or X(name) of the header's
# export lists, or for a decorated name that name in quotes. What counts as documented: a
# table row of the reference whose first cell starts with the export's C declaration in
# backticks, e.g. | `int32_t spClose(void)` | ...
cmake_minimum_required(VERSION 3.20)
foreach(input DEF HEADER REFERENCE)
  if(NOT EXISTS "${${input}}")
    message(FATAL_ERROR "check_export_reference: ${input} file '${${input}}' not found")
  endif()
endforeach()

# Exported names of the .def: the first word of each line after EXPORTS, without quotes.
# Plain names and decorated ones ("?name@@...") are kept apart; a decorated one is
# documented under its plain part.
set(plain_names)
set(decorated_names)
set(decorated_bases)
file(STRINGS "${DEF}" def_lines)
set(in_exports FALSE)
foreach(line IN LISTS def_lines)
  string(REGEX REPLACE ";.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^EXPORTS")
    set(in_exports TRUE)
    continue()
  endif()
  if(NOT in_exports)
    continue()
  endif()
  string(REGEX MATCH "^\"?([^\" =]+)" _ "${line}")
  set(name "${CMAKE_MATCH_1}")
  if(name MATCHES "^\\?([A-Za-z_][A-Za-z0-9_]*)@@")
    list(APPEND decorated_names "${name}")
    list(APPEND decorated_bases "${CMAKE_MATCH_1}")
  else()
    list(APPEND plain_names "${name}")
  endif()
endforeach()
set(def_names ${plain_names} ${decorated_bases})
if(NOT def_names)
  message(FATAL_ERROR "check_export_reference: no exports found in ${DEF}")
endif()

# What the header declares: the entries of its export lists, and the decorated names it
# gives as texts for GetProcAddress.
file(READ "${HEADER}" header)
set(header_names)
string(REGEX MATCHALL "[^A-Za-z0-9_]X\\([^,()]+, *[A-Za-z_][A-Za-z0-9_]*, *\\(" entries "${header}")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".X\\([^,()]+, *([A-Za-z_][A-Za-z0-9_]*), *\\(" "\\1" name "${entry}")
  list(APPEND header_names "${name}")
endforeach()
string(REGEX MATCHALL "[^A-Za-z0-9_]X\\( *[A-Za-z_][A-Za-z0-9_]* *\\)" entries "${header}")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".X\\( *([A-Za-z_][A-Za-z0-9_]*) *\\)" "\\1" name "${entry}")
  list(APPEND header_names "${name}")
endforeach()
string(REGEX MATCHALL "\"\\?[A-Za-z_][A-Za-z0-9_]*@@[^\"]*\"" header_decorated "${header}")
string(REPLACE "\"" "" header_decorated "${header_decorated}")

# Names the reference documents: the function name of a row's first-cell declaration. The
# text is matched whole, since a list of its lines would be split wrongly at brackets.
file(READ "${REFERENCE}" reference)
set(reference_names)
string(REGEX MATCHALL "\n\\| *`[^`(\n]*[ *][A-Za-z_][A-Za-z0-9_]* *\\(" rows "\n${reference}")
foreach(row IN LISTS rows)
  string(REGEX REPLACE ".*[ *]([A-Za-z_][A-Za-z0-9_]*) *\\($" "\\1" name "${row}")
  list(APPEND reference_names "${name}")
endforeach()

set(problems)
foreach(name IN LISTS plain_names)
  if(NOT name IN_LIST header_names)
    list(APPEND problems "exported but not declared in the header: ${name}")
  endif()
endforeach()
foreach(name IN LISTS def_names)
  if(NOT name IN_LIST reference_names)
    list(APPEND problems "exported but not in the reference: ${name}")
  endif()
endforeach()
foreach(decorated IN LISTS decorated_names)
  if(NOT decorated IN_LIST header_decorated)
    list(APPEND problems "the header does not give the decorated name ${decorated}")
  endif()
  string(FIND "${reference}" "${decorated}" at)
  if(at EQUAL -1)
    list(APPEND problems "the reference does not give the decorated name ${decorated}")
  endif()
endforeach()
foreach(name IN LISTS header_names)
  if(NOT name IN_LIST plain_names)
    list(APPEND problems "declared in the header but not exported under that name: ${name}")
  endif()
endforeach()
foreach(decorated IN LISTS header_decorated)
  if(NOT decorated IN_LIST decorated_names)
    list(APPEND problems "named in the header but not exported: ${decorated}")
  endif()
endforeach()
foreach(name IN LISTS reference_names)
  if(NOT name IN_LIST def_names)
    list(APPEND problems "in the reference but not exported: ${name}")
  endif()
endforeach()

list(REMOVE_DUPLICATES problems)
list(LENGTH def_names count)
if(problems)
  string(REPLACE ";" "\n  " text "${problems}")
  message(FATAL_ERROR "check_export_reference: ${DEF}, ${HEADER} and ${REFERENCE} disagree:\n  ${text}")
endif()
message(STATUS "check_export_reference: all ${count} exports are declared and documented")
