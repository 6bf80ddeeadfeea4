target_sources(kvalitor_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TextCodec.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Messages.cpp ${CMAKE_CURRENT_LIST_DIR}/CodePageWords.cpp)
