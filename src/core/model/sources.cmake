target_sources(kvalitor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CBasic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CExam.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CKvalitorDoc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CKvalitorDocStyle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CRandomGenerator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CViewPicture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Dib.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DibDecoder.cpp)
