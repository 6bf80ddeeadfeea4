target_sources(kvalitor_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TextFile.cpp)
target_sources(kvalitor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ScoreReport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Export.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HtmlExport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaperVariants.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PaperPages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportPage.cpp)
