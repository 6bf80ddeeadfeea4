target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TextConversion.cpp)
target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QtSettingsBackend.cpp)
target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ViewerLaunch.cpp)
target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DisplayCheck.cpp)
# The single-instance test listens on a plain system socket: QtNetwork's would load that library,
# and the Kerberos and proxy libraries under it, at every start.
target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SingleInstance.cpp)
target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DesktopRegistration.cpp)
target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Translation.cpp)
target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DataFolders.cpp)
# A program running from the build tree registers itself with the desktop; an installed one not.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/DataFolders.cpp PROPERTIES
    COMPILE_DEFINITIONS "KVALITOR_BUILD_TREE=\"${CMAKE_BINARY_DIR}\"")
# Options in the usual GNU form for both programs; CLI11 is header-only. A small library of its
# own, with no Qt, so that the CLI links it without the rest of the platform.
find_package(CLI11 REQUIRED)
add_library(kvalitor_command_line STATIC ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp)
target_link_libraries(kvalitor_command_line PUBLIC kvalitor_core PRIVATE CLI11::CLI11)
target_link_libraries(kvalitor_platform PUBLIC kvalitor_command_line)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp PROPERTIES
    COMPILE_DEFINITIONS "KVALITOR_VERSION=\"${PROJECT_VERSION}\"")
