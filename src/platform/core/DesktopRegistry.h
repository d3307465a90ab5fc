#pragma once

#include "platform/core/Registry.h"

#include <memory>

class FileOps;
struct Environment;

// The real registry of this desktop: the store file (StoreFile.h) under $XDG_CONFIG_HOME, plus
// three keys mapped onto the desktop: the Run value "vestranovac" is the XDG autostart entry
// vestranovac.desktop, "personal" under Shell Folders is the XDG documents folder, "Logon User
// Name" under Explorer is the login name (both read only). Making one removes the temporaries of
// writes of the store file and of the entry that a crash cut short. fileOps: nullptr for the real
// file system.
std::unique_ptr<Registry> makeDesktopRegistry(const Environment& env, FileOps* fileOps = nullptr);
