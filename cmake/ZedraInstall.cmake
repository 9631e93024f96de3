include(CMakePackageConfigHelpers)
set(ZEDRA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/zedra)
# The installed config looks for Qt only when the windowed layer, which links it, is installed.
if(TARGET zedra_ui)
  set(ZEDRA_HAS_UI TRUE)
else()
  set(ZEDRA_HAS_UI FALSE)
endif()
install(EXPORT zedraTargets NAMESPACE zedra:: DESTINATION ${ZEDRA_CMAKE_DIR})
configure_package_config_file(cmake/zedraConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/zedraConfig.cmake
  INSTALL_DESTINATION ${ZEDRA_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/zedraConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zedraConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/zedraConfigVersion.cmake
  DESTINATION ${ZEDRA_CMAKE_DIR})
