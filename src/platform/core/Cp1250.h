#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

class Column;

// Code page 1250 (Central European), the 8-bit encoding of every file the program reads or writes.
namespace cp1250 {

// Bytes to text. Every byte has a meaning except 0x81, 0x83, 0x88, 0x90 and 0x98, which are kept
// as the C1 control of the same value so that a round trip never loses a byte.
QString decode(QByteArrayView bytes);

// Text to bytes. A character the code page cannot hold becomes '?' and, when ok is given, *ok is
// set to false.
QByteArray encode(const QString& text, bool* ok = nullptr);
// The same, appended to out; *ok (when given) says whether every character had its byte.
void appendEncoded(QByteArray& out, QStringView text, bool* ok = nullptr);
// The lines of a file: each text encoded, CR and LF inside it written as blanks, and a CR LF after
// it.
QByteArray encodeLines(const QStringList& lines);
// The same for a column; a text that several lines share is encoded once.
QByteArray encodeLines(const Column& lines);
// The same for the lines from `from` up to `to` alone, so that a long column can be encoded in
// pieces side by side.
QByteArray encodeLines(const Column& lines, qsizetype from, qsizetype to);

// True when every character of text has a byte in code page 1250.
bool canEncode(const QString& text);

// The characters of text that the code page cannot hold, each once, in order of appearance.
QString unencodable(const QString& text);

}  // namespace cp1250
