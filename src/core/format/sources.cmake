target_sources(kvalitor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Archive.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileIo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileNames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Scramble.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InputFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JournalWriter.cpp)
