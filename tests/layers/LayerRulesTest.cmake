# The include rules of the layers on one include line each: what is refused and what passes.
#   cmake -DFORBIDDEN=<list file> -DWORK_DIR=<dir> -P LayerRulesTest.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/LayerRules.cmake)
file(STRINGS "${FORBIDDEN}" forbidden)

# rules | include line | refused (1) or passed (0)
set(cases
    "qt|#include <QtWidgets/QWidget>|1"
    "qt|#include <QtGui/QColor>|1"
    "qt|#include <QLabel>|1"
    "qt|#include <QApplication>|1"
    "qt|#include <QGuiApplication>|1"
    "qt|#include <qwidget.h>|1"
    "qt|#include <QtGui>|1"
    "qt|#include <QtWidgets>|1"
    "qt|#  include \"QtWidgets/QWidget\"|1"
    "qt|#include <QtNetwork/QLocalSocket>|1"
    "qt|#include <QString>|0"
    "qt|#include <QtCore/QString>|0"
    "qt|#include <QtGlobal>|0"
    "qt|#include <memory>|0"
    "qt|#include \"platform/Clock.h\"|0"
    "platform|#include \"app/Main.h\"|1"
    "platform|#include \"reminders/Zapisnik.h\"|1"
    "platform|#include \"acquaintances/Sviatky.h\"|1"
    "platform|#include \"profile/Settings.h\"|1"
    "platform|#include \"history/Hist_udal.h\"|1"
    "platform|#include \"../app/App.h\"|1"
    "platform|#include \"platform/Clock.h\"|0"
    "platform|#include \"Form.h\"|0"
    "platform|#include <QLabel>|0"
)

set(failures "")
set(n 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 rules)
    list(GET parts 1 line)
    list(GET parts 2 refused)
    math(EXPR n "${n} + 1")
    set(file "${WORK_DIR}/case${n}.cpp")
    file(WRITE "${file}" "// case\n${line}\nint x;\n")
    set(found "")
    tolvena_layer_violations("${file}" "${rules}" "${forbidden}" found)
    list(REMOVE_ITEM found "")
    list(LENGTH found count)
    if(NOT count EQUAL refused)
        list(APPEND failures "${rules}: ${line}: expected refused=${refused}, found ${count}")
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Layer rules:\n  ${text}")
endif()
message(STATUS "${n} include lines judged as expected")
