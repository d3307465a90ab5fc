# Run by CPack after it has made the Debian package (CPACK_POST_BUILD_SCRIPTS): takes out the
# postinst and postrm that CPack writes for any library under /usr/lib, when all they do is run
# ldconfig. The package's one library is the program's sound module in /usr/lib/tolvena, a folder
# the loader never searches, so ldconfig has nothing to do for it. Scripts with anything else in
# them stop the build, for a person to look at.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    set(root "${CPACK_TOPLEVEL_DIRECTORY}/without-ldconfig")
    file(REMOVE_RECURSE "${root}")
    execute_process(COMMAND dpkg-deb -R "${deb}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
    foreach(script postinst postrm)
        set(path "${root}/DEBIAN/${script}")
        if(NOT EXISTS "${path}")
            continue()
        endif()
        file(STRINGS "${path}" lines)
        foreach(line IN LISTS lines)
            if(NOT line MATCHES "^(#!/bin/sh|set -e|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|[ \t]+ldconfig|fi|)$")
                message(FATAL_ERROR "${script} does more than run ldconfig: ${line}")
            endif()
        endforeach()
        file(REMOVE "${path}")
    endforeach()
    execute_process(COMMAND dpkg-deb --root-owner-group -b "${root}" "${deb}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${root}")
endforeach()
