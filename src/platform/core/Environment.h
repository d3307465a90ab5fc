#pragma once

#include <QString>

// Every place outside the data folder that the program touches, so that each test can live in a
// temporary folder of its own.
struct Environment {
    QString configHome;        // $XDG_CONFIG_HOME, default ~/.config
    QString runtimeDir;        // $XDG_RUNTIME_DIR, or a per-user folder in the temp folder
    QString documentsDir;      // the XDG documents folder
    QString loginName;         // the login name
    QString executablePath;    // the running executable, absolute
    QString executableDir;     // its folder
    QString installedDataDir;  // share/tolvena beside the installation's bin folder
    QString hostName;          // the machine's name: its own keys in a shared settings file

    // The store file of the registry: configHome + "/tolvena/registry.ini".
    QString registryFile() const;
    // The autostart entry: configHome + "/autostart/vestranovac.desktop".
    QString autostartFile() const;

    // A file shipped with the program (mena.dat, udalosti.txt): beside the executable when it is
    // there, else in the installed data folder; the path beside the executable when neither has it.
    QString shippedFile(const QString& name) const;

    // Read from the process environment and the running executable.
    static Environment fromSystem();
};
