#pragma once

#include "platform/core/PlatformError.h"

#include <QString>

// Why a file operation failed, said in Slovak for the messages that name the file.
namespace fileerror {

// Not an errno: the path names something other than a regular file (a FIFO, a device, a socket),
// which is refused without waiting on it.
constexpr int notRegularFile = -1;
// Not an errno: the file holds more records than a table may have.
constexpr int tooManyRecords = -2;

// The cause of an errno (or of one of the codes above) as a sentence, e.g. "Na disku nie je
// miesto." for ENOSPC; empty for 0.
QString cause(int error);

// "Súbor „path“ sa nedá načítať." / "... zapísať.", followed by the cause when there is one.
PlatformError readError(const QString& path, int error);
PlatformError writeError(const QString& path, int error);

// The text followed by the cause of error, separated by a blank; the text alone for 0.
QString withCause(const QString& text, int error);

}  // namespace fileerror
