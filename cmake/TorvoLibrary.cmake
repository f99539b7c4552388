# torvo_add_library(NAME ALIAS EXPORT_BASE SOURCES... LINKS ...)
# A shared library with hidden visibility, a generated export header named
# <name>_export.h in the build tree, and a namespaced ALIAS target.
function(torvo_add_library name)
  cmake_parse_arguments(ARG "" "ALIAS;EXPORT_BASE" "SOURCES;LINKS;INCLUDES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  add_library(${ARG_ALIAS} ALIAS ${name})
  generate_export_header(${name} BASE_NAME ${ARG_EXPORT_BASE}
    EXPORT_FILE_NAME ${CMAKE_CURRENT_BINARY_DIR}/export/${name}_export.h)
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR}/export>
    ${ARG_INCLUDES})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()
