target_sources(kvalitor_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TextConversion.cpp)
