target_sources(kvalitor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FontRecord.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Style.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StyleFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FontChoice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StyleDialogModel.cpp)
