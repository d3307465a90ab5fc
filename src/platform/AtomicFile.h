#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's content so that a crash leaves either the old or the new content: write to a
// temporary in the same folder, flush, fsync, rename, fsync the folder. Throws PlatformError naming
// the file on any failure; the old content then stays.
void writeFileAtomically(const QString& path, const QByteArray& content);

// fsync of a folder, so that a rename in it is durable. Returns false when it fails.
bool syncFolder(const QString& folder);
