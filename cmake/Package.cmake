# The Debian package: `cpack -G DEB` in a release build folder makes tolvena_1.7_amd64.deb with
# everything the installation rules install, under /usr. The libraries it needs come from
# dpkg-shlibdeps, so the dependencies follow the Qt the package was built against.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvena)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tolvena")
# The package names whoever built it: there is no project address that mail would reach.
# scripts/package.sh works it out as Debian's own tools do (DEBFULLNAME, DEBEMAIL).
set(TOLVENA_DEB_MAINTAINER "Tolvena local build <local-build@tolvena.invalid>" CACHE STRING
    "The Maintainer field of the Debian package: a name and an address")
set(CPACK_PACKAGE_CONTACT "${TOLVENA_DEB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Clock window with reminders, birthdays and name days")
set(CPACK_PACKAGE_DESCRIPTION
    "A small always-on-top clock window in the corner of the screen, with a Slovak
user interface, that opens an alert for reminders at their time of day and
announces the birthdays and Slovak name days of your acquaintances.")
# The menu entry is written at install time with the path of the installed executable: with the
# staging folder in DESTDIR and /usr as the prefix, that path is /usr/bin/tolvena and not the
# staging folder's. (A build folder's own prefix, /usr/local or ~/.local, is left alone.)
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Slovak catalogue for its own dialogs; without it they fall back to English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)

# What Debian asks of a package beside the program (the copyright, a changelog, a manual page), in a
# component of its own: a per-user installation does without them.
set(deb_work ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${deb_work}/changelog @ONLY)
foreach(file changelog tolvena.1)
    set(source ${deb_work}/${file})
    if(NOT file STREQUAL changelog)
        set(source ${CMAKE_SOURCE_DIR}/packaging/${file})
    endif()
    # Debian wants the most compression and no time stamp in the header.
    execute_process(COMMAND gzip -9nc INPUT_FILE ${source} OUTPUT_FILE ${deb_work}/${file}.gz
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/packaging/tolvena.1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${deb_work}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${deb_work}/tolvena.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tolvena
        COMPONENT debian EXCLUDE_FROM_ALL)
# The package holds both: everything a plain installation installs, and the component above.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};tolvena;ALL;/" "${CMAKE_BINARY_DIR};tolvena;debian;/")
# CPack gives any package with a library under /usr/lib maintainer scripts that run ldconfig; the
# sound module is the program's own, in /usr/lib/tolvena where the loader never looks.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/DropLdconfig.cmake)

include(CPack)
