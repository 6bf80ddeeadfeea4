target_sources(kvalitor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Answer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompactText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LargeRoom.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnswerRoom.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuestionList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Question.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExamFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PictureRecord.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExamDocument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RandomGenerator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Picture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Dib.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DibDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DibEncoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JournalRecord.cpp)
target_sources(kvalitor_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QuestionKey.cpp)
