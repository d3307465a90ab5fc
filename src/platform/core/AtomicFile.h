#pragma once

#include "platform/core/FileOps.h"

#include <QByteArray>
#include <QString>

// Replaces a file's content so that a crash leaves either the old or the new content, also in a
// folder that others may write: the content goes into a new temporary beside the file (created
// exclusively, never through a link), is fsynced, renamed over the file (which replaces a link
// there rather than writing through it), and the folder is fsynced. Throws PlatformError naming
// the file and the cause on any failure; the old content then stays. When only the folder's sync
// after the rename fails, the new content is in place and UnconfirmedWrite (FileError.h) says
// so. ops: nullptr for the real file system.
void writeFileAtomically(const QString& path, const QByteArray& content, FileOps* ops = nullptr);

// Removes the temporaries that writes of path cut short by a crash left beside it. Failures are
// ignored: what stays is tried again at the next start.
void removeStrayTemporaries(const QString& path, FileOps* ops = nullptr);

// Whether candidate (a file name) is a temporary of a write of the file named fileName.
bool isTemporaryOf(const QString& fileName, const QString& candidate);

// fsync of a folder, so that a rename in it is durable.
FileResult syncFolder(const QString& folder);
