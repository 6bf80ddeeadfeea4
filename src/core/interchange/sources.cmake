target_sources(kvalitor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/InputText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HtmlText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AikenFormat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GiftFormat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MoodleXml.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExamTransfer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Interchange.cpp)
