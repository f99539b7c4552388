# torvo_add_library(NAME ALIAS EXPORT_BASE SOURCES... LINKS ... INCLUDES ...)
# A shared library with hidden visibility, a generated export header named
# <name>_export.h, a namespaced ALIAS target, and install rules that put it
# into the TorvoTargets export set (headers under include/torvo).
include(GNUInstallDirs)

function(torvo_add_library name)
  cmake_parse_arguments(ARG "" "ALIAS;EXPORT_BASE" "SOURCES;LINKS;INCLUDES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  add_library(${ARG_ALIAS} ALIAS ${name})
  # Torvo::ValueEditor is exported as Torvo::ValueEditor too.
  string(REPLACE "Torvo::" "" export_name ${ARG_ALIAS})
  set_target_properties(${name} PROPERTIES EXPORT_NAME ${export_name})
  generate_export_header(${name} BASE_NAME ${ARG_EXPORT_BASE}
    EXPORT_FILE_NAME ${CMAKE_CURRENT_BINARY_DIR}/export/${name}_export.h)
  set(build_includes "")
  foreach(dir ${ARG_INCLUDES})
    list(APPEND build_includes $<BUILD_INTERFACE:${dir}>)
  endforeach()
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR}/export>
    ${build_includes}
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/torvo>)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})

  set(headers ${CMAKE_CURRENT_BINARY_DIR}/export/${name}_export.h)
  foreach(dir ${ARG_INCLUDES})
    file(GLOB dir_headers ${dir}/*.h)
    list(APPEND headers ${dir_headers})
  endforeach()
  install(TARGETS ${name} EXPORT TorvoTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/torvo)
endfunction()
