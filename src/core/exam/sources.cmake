target_sources(kvalitor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QuestionSelection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AdminLock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Recovery.cpp)
target_sources(kvalitor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SelectExam.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Evaluation.cpp)
target_sources(kvalitor_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PaneRules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AttemptState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuestionEditor.cpp)
target_sources(kvalitor_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/AttemptStamp.cpp)
