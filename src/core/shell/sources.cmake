target_sources(kvalitor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SystemClock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StatusProgress.cpp)
