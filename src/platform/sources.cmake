target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TextConversion.cpp)
target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QtSettingsBackend.cpp)
target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ViewerLaunch.cpp)
# The single-instance test listens on a local socket (QLocalServer lives in QtNetwork).
find_package(Qt6 REQUIRED COMPONENTS Network)
target_link_libraries(kvalitor_platform PUBLIC Qt6::Network)
target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SingleInstance.cpp)
target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DesktopRegistration.cpp)
target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Translation.cpp)
