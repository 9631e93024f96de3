include(CMakePackageConfigHelpers)
set(ZEDRA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/zedra)
install(EXPORT zedraTargets NAMESPACE zedra:: DESTINATION ${ZEDRA_CMAKE_DIR})
configure_package_config_file(cmake/zedraConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/zedraConfig.cmake
  INSTALL_DESTINATION ${ZEDRA_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/zedraConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zedraConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/zedraConfigVersion.cmake
  DESTINATION ${ZEDRA_CMAKE_DIR})
