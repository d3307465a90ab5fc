# Refuses an include that crosses a layer (see LayerRules.cmake). Run as
#   cmake -DQT_FILES=<list file> -DFORBIDDEN=<list file> -DPLATFORM_DIR=<dir> -P CheckLayers.cmake
# QT_FILES names the files of the logic and the core platform, one a line, as the build lists
# them; every file below PLATFORM_DIR is checked at the time of the run, listed or not.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)

file(STRINGS "${FORBIDDEN}" forbidden)
file(STRINGS "${QT_FILES}" qt_files)
file(GLOB_RECURSE platform_files "${PLATFORM_DIR}/*.h" "${PLATFORM_DIR}/*.cpp")

set(violations "")
foreach(file IN LISTS qt_files platform_files)
    set(rules "")
    if(file IN_LIST qt_files)
        list(APPEND rules qt)
    endif()
    if(file IN_LIST platform_files)
        list(APPEND rules platform)
    endif()
    if(NOT EXISTS "${file}")
        continue()
    endif()
    tolvena_layer_violations("${file}" "${rules}" "${forbidden}" violations)
endforeach()
list(REMOVE_DUPLICATES violations)
list(REMOVE_ITEM violations "")
if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "An include crosses a layer (see ARCHITECTURE.md):\n  ${text}")
endif()
