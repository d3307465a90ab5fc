#pragma once

#include "platform/core/PlatformError.h"

#include <QString>

// text cut to at most `most` characters, its middle replaced by "…" (a path keeps its beginning
// and the file name at its end), so that a value from a file, however long, cannot make a
// message box lay out megabytes of it.
QString shortenForMessage(const QString& text, qsizetype most);

// A write whose new content is in place, or for a table committed (the next load or save moves
// the rest into place), though a step after that failed: the disk did not confirm that it will
// survive a power loss, or a file could not yet be moved into place. Its caller takes the write
// as done and says so; redoing or undoing it would be wrong.
class UnconfirmedWrite : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// Runs write, then done; done runs also when write throws UnconfirmedWrite, which is thrown on
// after it, so that memory follows what the files hold.
template <typename Write, typename Done>
void writeThen(Write&& write, Done&& done) {
    try {
        write();
    } catch (const UnconfirmedWrite&) {
        done();
        throw;
    }
    done();
}

// Why a file operation failed, said in Slovak for the messages that name the file.
namespace fileerror {

// Not an errno: the path names something other than a regular file (a FIFO, a device, a socket),
// which is refused without waiting on it.
constexpr int notRegularFile = -1;
// Not an errno: the file holds more records than a table may have.
constexpr int tooManyRecords = -2;

// The cause of an errno (or of one of the codes above) as a sentence, e.g. "Na disku nie je
// miesto." for ENOSPC; empty for 0. limit: the size bound of the read that gave EFBIG, named in
// its cause when it is not negative.
QString cause(int error, qint64 limit = -1);

// A size as the messages give it: "4 MB", "64 kB", "100 bajtov".
QString sizeText(qint64 bytes);

// A path or another text from outside as a message shows it: at most shownLength characters.
constexpr qsizetype shownLength = 200;
QString shown(const QString& text);

// "Súbor „path“ sa nedá načítať." / "... zapísať.", followed by the cause when there is one; the
// path as shown() gives it.
PlatformError readError(const QString& path, int error, qint64 limit = -1);
PlatformError writeError(const QString& path, int error);
// The file's new content is in place, but the folder's sync after the rename failed.
UnconfirmedWrite unconfirmedWrite(const QString& path, int error);

// The text followed by the cause of error, separated by a blank; the text alone for 0.
QString withCause(const QString& text, int error, qint64 limit = -1);

}  // namespace fileerror
