# The Windows installer: an MSI made with wixl (Debian's msitools) from cmake/Tectoplan.wxs.in,
# built with the programs: build-windows/tectoplan-<version>.msi.
#
# Windows Installer compares three fields of a version and ignores a fourth, so the installer's
# version is 1.2.N with N a build number, while the program's own version text stays that of
# project() (1.2.0.0). By default N counts the commits of the checkout, so that each later build
# is a newer installer that replaces the older one (a major upgrade); a release sets it.
find_program(TECTOPLAN_WIXL wixl)
if(NOT TECTOPLAN_WIXL)
  message(FATAL_ERROR "wixl not found: the Windows installer is made with it (apt-get install wixl, "
    "or scripts/install-deps --windows)")
endif()

execute_process(COMMAND git rev-list --count HEAD
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  OUTPUT_VARIABLE tectoplan_commit_count OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE tectoplan_git_result ERROR_QUIET)
if(NOT tectoplan_git_result EQUAL 0 OR NOT tectoplan_commit_count MATCHES "^[0-9]+$")
  set(tectoplan_commit_count 0)
endif()
set(TECTOPLAN_BUILD_NUMBER ${tectoplan_commit_count} CACHE STRING
  "The third field of the installer's version (1.2.N), at most 65535")
if(NOT TECTOPLAN_BUILD_NUMBER MATCHES "^[0-9]+$" OR TECTOPLAN_BUILD_NUMBER GREATER 65535)
  message(FATAL_ERROR "TECTOPLAN_BUILD_NUMBER must be a whole number from 0 to 65535")
endif()
set(TECTOPLAN_MSI_VERSION
  ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${TECTOPLAN_BUILD_NUMBER})
set(TECTOPLAN_MSI ${CMAKE_BINARY_DIR}/tectoplan-${TECTOPLAN_MSI_VERSION}.msi)

configure_file(${CMAKE_CURRENT_LIST_DIR}/Tectoplan.wxs.in ${CMAKE_BINARY_DIR}/Tectoplan.wxs @ONLY)
add_custom_command(
  OUTPUT ${TECTOPLAN_MSI}
  COMMAND ${TECTOPLAN_WIXL} --arch x64 --output ${TECTOPLAN_MSI} ${CMAKE_BINARY_DIR}/Tectoplan.wxs
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS ${CMAKE_BINARY_DIR}/Tectoplan.wxs tectoplan tectoplan-cli tectoplan-view pictures
  COMMENT "Making the installer tectoplan-${TECTOPLAN_MSI_VERSION}.msi"
  VERBATIM)
add_custom_target(installer ALL DEPENDS ${TECTOPLAN_MSI})
