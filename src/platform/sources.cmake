target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TextConversion.cpp)
target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QtSettingsBackend.cpp)
target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ViewerLaunch.cpp)
