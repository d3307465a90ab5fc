#include "Registry.h"

#include "Environment.h"

std::unique_ptr<Registry> makeDesktopRegistry(const Environment&) { return nullptr; }
