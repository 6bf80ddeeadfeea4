target_sources(kvalitor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CFonts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CViewExam.cpp)
