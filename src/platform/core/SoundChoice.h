#pragma once

#include <QString>

class Dialogs;
class MediaPlayer;

// What the sound column holds when no file was chosen: the editors' caption, and the one they
// show for an empty value.
inline const QString noSoundText = QStringLiteral(u"Žiaden zvuk nie je načítaný...");
inline const QString noSoundFromFile = QStringLiteral(u"Žiaden zvuk nie je načítaný");

// The sound of a record as both editors offer it: choosing a WAV file and hearing it once.
namespace soundchoice {

// A caption that stands for no file: both placeholders begin with "Ž", a path never does.
bool isNone(const QString& caption);

// The open-file dialog for a WAV file. The path chosen; empty when the dialog was cancelled or
// when the column files could not hold the path, which a message then says.
QString choose(Dialogs& dialogs);

// The refusal of a chosen path that the column files cannot hold; empty when they can.
QString unstorablePathMessage(const QString& path);

// Plays the file from its start on the shared player and returns at once; a file that cannot be
// opened raises the player's error.
void preview(MediaPlayer& player, const QString& path);

}  // namespace soundchoice
