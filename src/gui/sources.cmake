target_sources(kvalitor_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CAboutDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDlgFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CEditTextDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CFormLeft.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CFormRight.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CGuiShell.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CJumpDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CMainFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CPasswordDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CSelectExamDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CSelectQuestionsDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CodePageInput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Images.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResourceIds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenshotTour.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Strings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/images/images.qrc)
