target_sources(kvalitor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AttemptClock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AutoSave.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Session.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DocumentFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionStyle.cpp)
