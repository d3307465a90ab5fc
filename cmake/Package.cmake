# The Debian package: `cpack -G DEB` in a release build folder makes tolvena_1.7_amd64.deb with
# everything the installation rules install, under /usr. The libraries it needs come from
# dpkg-shlibdeps, so the dependencies follow the Qt the package was built against.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvena)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tolvena")
set(CPACK_PACKAGE_CONTACT "Tolvena <tolvena@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Clock window with reminders, birthdays and name days")
set(CPACK_PACKAGE_DESCRIPTION
    "A small always-on-top clock window in the corner of the screen, with a Slovak
user interface, that opens an alert for reminders at their time of day and
announces the birthdays and Slovak name days of your acquaintances.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tolvena.example.org")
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

include(CPack)
