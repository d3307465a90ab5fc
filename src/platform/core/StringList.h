#pragma once

#include "platform/core/Column.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

// Line lists in the column-file format: CP1250 text, CR LF after every line written; a load splits
// at CR LF, a lone LF or a lone CR, keeps text after the last line end as a last line, and adds no
// empty line for a line end at the very end of the file. An empty list is an empty file.
namespace stringlist {

QStringList split(const QByteArray& fileBytes);
// The same, unless the bytes hold more than maxLines lines: then nullopt, found before any line is
// made, so that a file of nothing but line ends costs no more memory than its own size.
std::optional<QStringList> split(const QByteArray& fileBytes, qsizetype maxLines);
QByteArray join(const QStringList& lines);
// The number of lines split() would make of the bytes, without making them.
qsizetype lineCount(const QByteArray& fileBytes);

// The same for a table's column.
std::optional<Column> splitColumn(const QByteArray& fileBytes, qsizetype maxLines);

// A large file is split in pieces on several threads, each piece beginning where a line does:
// pieceStarts gives where the pieces of about pieceSize bytes begin (0 first), and
// splitColumnPiece the lines of [from, to) (from a start, to the next or the file's end), which
// Column::fromPieces puts together. The pieces of a file take their lines from one budget, so
// that together they make no more lines than it holds: a piece whose lines it cannot cover gives
// nullopt before it makes any.
QList<qsizetype> pieceStarts(const QByteArray& fileBytes, qsizetype pieceSize);
std::optional<Column::Piece> splitColumnPiece(const QByteArray& fileBytes, qsizetype from,
                                              qsizetype to, std::atomic<qsizetype>& linesLeft);
QByteArray joinColumn(const Column& lines);

// The largest column file that is read or written: what a million records of 255-byte values
// need, well beyond the values any editor writes, so that no honest file reaches it.
constexpr qint64 maxFileSize = 256 * 1024 * 1024;

// Reads a whole file of at most maxFileSize bytes as lines; throws PlatformError naming the file
// and the cause when it cannot be read.
QStringList load(const QString& path);

// Writes the lines to the file atomically (see AtomicFile.h); throws PlatformError naming the file
// and the cause.
void save(const QString& path, const QStringList& lines);

}  // namespace stringlist
