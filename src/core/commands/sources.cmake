target_sources(kvalitor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CommandTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpTopics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DocumentCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExamAutoSave.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DroppedFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExamSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OptionsSheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PictureEditing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StyleCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExamStart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AttemptCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NavigationController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LiveScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InterchangeCommands.cpp)
