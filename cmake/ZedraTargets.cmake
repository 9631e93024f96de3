# zedra_install_headers(header ...): installs each header under include/zedra/ at its place in the tree.
function(zedra_install_headers)
  foreach(header IN LISTS ARGN)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${header})
    get_filename_component(dir ${rel} DIRECTORY)
    install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zedra/${dir})
  endforeach()
endfunction()

# zedra_library(NAME target EXPORT_NAME name SOURCES ... HEADERS ...): one of the project's libraries,
# with the project root as its include root and its headers installed under include/zedra/.
function(zedra_library)
  cmake_parse_arguments(ARG "" "NAME;EXPORT_NAME" "SOURCES;HEADERS" ${ARGN})
  add_library(${ARG_NAME} ${ARG_SOURCES} ${ARG_HEADERS})
  add_library(zedra::${ARG_EXPORT_NAME} ALIAS ${ARG_NAME})
  set_target_properties(${ARG_NAME} PROPERTIES EXPORT_NAME ${ARG_EXPORT_NAME} POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${ARG_NAME} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/zedra>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_options(${ARG_NAME} PRIVATE -Wall -Wextra)
  # Position independent, yet nothing replaces the libraries' functions at load time: calls
  # within a unit may be inlined and bound directly (GCC assumes otherwise; Clang does already).
  target_compile_options(${ARG_NAME} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-semantic-interposition>)
  zedra_install_headers(${ARG_HEADERS})
  install(TARGETS ${ARG_NAME} EXPORT zedraTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()

# zedra_sources(TARGET target HEADERS ... SOURCES ...): a folder's units added to an existing library.
function(zedra_sources)
  cmake_parse_arguments(ARG "" "TARGET" "SOURCES;HEADERS" ${ARGN})
  target_sources(${ARG_TARGET} PRIVATE ${ARG_SOURCES} ${ARG_HEADERS})
  zedra_install_headers(${ARG_HEADERS})
endfunction()
