#pragma once

#include <functional>

class QObject;

// A log-out ends the session's programs with SIGTERM (SIGHUP when the terminal goes, SIGINT from
// a terminal's Ctrl+C); such an end keeps the settings as closing the window does.
namespace endsignals {

// Catches those signals from now on, while there is nothing yet to end in order: one that comes
// meanwhile is kept for watch, and closes any modal box open then (the start's own ones) as a
// refusal. A start killed outright would leave its instance lock behind. Called again after an
// end has run, it catches the next signal anew.
void catchFromNow();

// From the first of those signals on (also one caught since catchFromNow), every modal box and
// dialog is closed as a refusal (and any that opens later, at once), then onEnd runs once, from
// the event loop (the signal handler only writes a byte). Should the orderly end stall, the next
// signal ends the program at once, as it would without a handler. context: onEnd runs while it
// exists. With a signal caught already, onEnd runs at the next turn of the event loop: call this
// right before the program's loop starts, as an end asked for before it does not end it.
void watch(QObject* context, std::function<void()> onEnd);

// The signal side alone: the first signal writes one byte to fd and puts back the default
// actions. False when the handlers could not be installed.
bool installHandlers(int fd);

}  // namespace endsignals
