target_sources(kvalitor-cli PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Commands.cpp)
target_sources(kvalitor-cli PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CliSession.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScoreCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExportCommand.cpp)
target_sources(kvalitor-cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StyleCommand.cpp)
target_sources(kvalitor-cli PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ExamJson.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DumpCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BuildCommand.cpp)
target_sources(kvalitor-cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CheckCommand.cpp)
