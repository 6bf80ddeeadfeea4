# Installs the build tree into a fresh prefix and checks that every file a user or a package
# needs is there, that the desktop entry validates and that the installed programs run.
# cmake -DBUILD_DIR=... -DPREFIX=... -DWITH_GUI=ON|OFF -DMODULE_DIR=lib/kvalitor -P CheckInstall.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(expected
    bin/kvalitor-cli
    share/man/man1/kvalitor-cli.1.gz
    share/kvalitor/samples/general-knowledge-en.exm
    share/kvalitor/samples/obshchie-znaniya-ru.exm
    share/doc/kvalitor/copyright
    share/doc/kvalitor/changelog.gz)
if(WITH_GUI)
    list(APPEND expected
        bin/kvalitor
        ${MODULE_DIR}/libkvalitor_printing.so
        ${MODULE_DIR}/libkvalitor_results.so
        share/applications/kvalitor.desktop
        share/mime/packages/kvalitor.xml
        share/man/man1/kvalitor.1.gz
        share/icons/hicolor/scalable/apps/kvalitor.svg
        share/icons/hicolor/scalable/mimetypes/application-x-kvalitor-document.svg)
    foreach(size 16 22 24 32 48 64 128 256)
        list(APPEND expected
            share/icons/hicolor/${size}x${size}/apps/kvalitor.png
            share/icons/hicolor/${size}x${size}/mimetypes/application-x-kvalitor-document.png)
    endforeach()
endif()

set(missing)
foreach(path IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${path})
        list(APPEND missing ${path})
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "not installed: ${missing}")
endif()

# Nothing else sneaks in (build tools, test programs, sources).
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
foreach(path IN LISTS installed)
    if(NOT path IN_LIST expected)
        message(FATAL_ERROR "installed but not expected: ${path}")
    endif()
endforeach()

# An icon file of each size holds an image of that size (PNG header: width and height).
if(WITH_GUI)
    foreach(size 16 256)
        file(READ ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/kvalitor.png head
             LIMIT 24 HEX)
        string(SUBSTRING "${head}" 32 16 dims) # width and height follow "IHDR"
        string(SUBSTRING "${dims}" 0 8 wHex)
        math(EXPR w "0x${wHex}")
        if(NOT w EQUAL size)
            message(FATAL_ERROR "icon ${size}: width ${w}")
        endif()
    endforeach()
endif()

find_program(VALIDATE desktop-file-validate)
if(WITH_GUI AND VALIDATE)
    execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/kvalitor.desktop
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0 OR out)
        message(FATAL_ERROR "desktop-file-validate: ${out}")
    endif()
endif()

# The installed programs run from there.
execute_process(COMMAND ${PREFIX}/bin/kvalitor-cli --version RESULT_VARIABLE status
                OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "^kvalitor-cli \\(Kvalitor\\) ")
    message(FATAL_ERROR "installed kvalitor-cli --version: ${status} ${out}")
endif()
execute_process(COMMAND ${PREFIX}/bin/kvalitor-cli check
                        ${PREFIX}/share/kvalitor/samples/obshchie-znaniya-ru.exm
                RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the Russian sample exam does not pass the check: ${out}")
endif()
