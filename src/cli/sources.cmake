target_sources(kvalitor_cli_commands PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CliSession.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScoreCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExportCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StyleCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExamJson.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DumpCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BuildCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CheckCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PictureCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PngImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResultsCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TerminalText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JpegImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InterchangeCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaperPdf.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaperCommands.cpp)
