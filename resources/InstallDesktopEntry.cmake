# Install-time part of the menu entry: writes tolvena.desktop with the full path of the executable
# of this installation and installs it. Given TOLVENA_DESKTOP_TEMPLATE, TOLVENA_DESKTOP_WORK,
# TOLVENA_BINDIR and TOLVENA_APPLICATIONS_DIR by the install rules.
set(path "${CMAKE_INSTALL_PREFIX}/${TOLVENA_BINDIR}/tolvena")
if(path MATCHES "[\n\r\t=]")
    message(FATAL_ERROR "The installation prefix cannot be named in a menu entry: ${path}")
endif()
# The Desktop Entry rules: a path with a reserved character is quoted, and inside the quotes ",
# `, $ and \ take a backslash; % is written %%; then the value's own escapes double every \.
set(exec "${path}")
if(exec MATCHES "[^A-Za-z0-9_./+-]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
    set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
set(TOLVENA_EXEC "${exec}")

# One work file per installation prefix, so that two installations do not share it.
string(MD5 tag "${path}")
set(entry "${TOLVENA_DESKTOP_WORK}/desktop-${tag}/tolvena.desktop")
configure_file("${TOLVENA_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${TOLVENA_APPLICATIONS_DIR}" TYPE FILE
     FILES "${entry}")
