target_sources(kvalitor_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CMainFrame.cpp)
