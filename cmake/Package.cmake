# Installing both programs and packaging them as a Debian package (scripts/package.sh).
include(GNUInstallDirs)
set(kvalitor_programs kvalitor-cli)
if(KVALITOR_BUILD_GUI)
    list(APPEND kvalitor_programs kvalitor)
endif()
install(TARGETS ${kvalitor_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(KVALITOR_BUILD_GUI)
    # The desktop program's modules, loaded on first use from here (src/gui/CMakeLists.txt).
    # Not executable, as Debian wants shared objects.
    install(TARGETS kvalitor_printing kvalitor_results
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/kvalitor
                    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()

set(CPACK_PACKAGE_NAME kvalitor)
set(CPACK_PACKAGE_VENDOR "Dravelin Kvalitor")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write multiple-choice exams and take them")
# Lines under 80 columns: package tools show the description as it is written.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Kvalitor is a desktop program for writing multiple-choice examinations\n"
    "and for taking them: questions with pictures, a time limit, a pass mark\n"
    "or grade levels, an automatic working copy that survives a crash, and a\n"
    "plain-text score report. kvalitor-cli reads, checks, builds and scores\n"
    "exams without a window.")
# Whoever builds a package for others names themselves: -DKVALITOR_MAINTAINER="Name <mail>".
set(KVALITOR_MAINTAINER "Dravelin Kvalitor <kvalitor@dravelin.example.org>"
    CACHE STRING "The maintainer written into the Debian package")
set(CPACK_PACKAGE_CONTACT "${KVALITOR_MAINTAINER}")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries follow from the executables; Qt's window-system plugins are needed at run time
# but linked by no executable.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-dejavu-core, fonts-liberation")
set(CPACK_STRIP_FILES ON)
include(CPack)
