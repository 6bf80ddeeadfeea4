target_sources(kvalitor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AdminPassword.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsCache.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgramSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InitSettings.cpp)
