target_sources(kvalitor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AttemptRecord.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecordJson.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResultsFolder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResultsCsv.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ItemAnalysis.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AttemptLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaperAnswers.cpp)
# Records are JSON; the library is header-only.
target_link_libraries(kvalitor_core PUBLIC nlohmann_json::nlohmann_json)
