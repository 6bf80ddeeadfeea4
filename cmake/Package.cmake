# Installing both programs and packaging them as a Debian package (scripts/package.sh).
include(GNUInstallDirs)
set(kvalitor_programs kvalitor-cli)
if(KVALITOR_BUILD_GUI)
    list(APPEND kvalitor_programs kvalitor)
endif()
install(TARGETS ${kvalitor_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_PACKAGE_NAME kvalitor)
set(CPACK_PACKAGE_VENDOR "Dravelin Kvalitor")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write multiple-choice exams and take them")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Kvalitor is a desktop program for writing multiple-choice examinations and for taking\n"
    "them: questions with pictures, a time limit, a pass mark or grade levels, an automatic\n"
    "working copy that survives a crash, and a plain-text score report. kvalitor-cli reads,\n"
    "checks, builds and scores exams without a window.")
set(CPACK_PACKAGE_CONTACT "Dravelin Kvalitor <kvalitor@localhost>")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries follow from the executables; Qt's window-system plugins are needed at run time
# but linked by no executable.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-liberation")
set(CPACK_STRIP_FILES ON)
include(CPack)
