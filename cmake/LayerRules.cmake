# The include rules of the layers, shared by the check of the build and by its own test.
#
# qt: the file belongs to the logic or the core platform, which use QtCore only: no header of
#     another Qt module as <QtWidgets/QLabel>, and none of forbidden_names (the headers of QtGui
#     and QtWidgets: <QLabel>, <qwidget.h>, <QtGui>) on its own.
# platform: the file is part of src/platform, which knows nothing of the units built on it.

# Appends to out_var one line per include of file that breaks one of rules.
function(tolvena_layer_violations file rules forbidden_names out_var)
    set(_tolvena_found "")
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
            continue()
        endif()
        set(name "${CMAKE_MATCH_1}")
        set(bad FALSE)
        if("qt" IN_LIST rules)
            if(name MATCHES "^(Qt[A-Za-z]+)/" AND NOT CMAKE_MATCH_1 STREQUAL "QtCore")
                set(bad TRUE)
            elseif(NOT name MATCHES "/" AND name IN_LIST forbidden_names)
                set(bad TRUE)
            endif()
        endif()
        if("platform" IN_LIST rules AND
           name MATCHES "^(\\.\\./)*(app|reminders|acquaintances|profile|history)/")
            set(bad TRUE)
        endif()
        if(bad)
            string(STRIP "${line}" line)
            list(APPEND _tolvena_found "${file}: ${line}")
        endif()
    endforeach()
    set(${out_var} "${${out_var}};${_tolvena_found}" PARENT_SCOPE)
endfunction()
