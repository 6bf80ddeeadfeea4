target_sources(kvalitor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QuestionSelection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AdminLock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Recovery.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AttemptJournal.cpp)
target_sources(kvalitor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SelectExam.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Evaluation.cpp)
target_sources(kvalitor_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PaneRules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AttemptState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuestionEditor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuestionChecks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuestionEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditHistory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColumnFit.cpp)
target_sources(kvalitor_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/AttemptStamp.cpp)
