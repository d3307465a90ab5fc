#pragma once

#include <optional>

class App;
class Exchange;
class SingleInstance;

namespace commandline {

// Runs the command line's --help, --version, --import-vcard and --export-ics without a window or
// a display, and gives the exit code; nullopt for the program's usual start (no option, "/min").
// While an instance runs, the import and the export are handed to it.
std::optional<int> runFromMain(int argc, char** argv);

// In the running instance: takes the imports and exports later starts hand over.
void takeRequests(SingleInstance& instance, Exchange& exchange, App& app);

}  // namespace commandline
