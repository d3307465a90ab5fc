#pragma once

#include <QString>
#include <QStringList>

// The files of a data folder, in the order in which they are created, moved and deleted.
namespace datafolder {

// "poz.dat", "c.dat", "aktivne.dat", "vyber.dat", "d.dat", "d_m.dat", "m.dat", "vt.dat",
// "zvuk.dat", "ps.dat", "cesty.dat"
const QStringList& reminderFiles();
// "mena.dat", "priezviska.dat", "dni.dat", "mesiace.dat", "v1.dat", "v2.dat", "meniny.dat",
// "postart.dat", "cest.dat", "zvk.dat", "men.dat", "c1.dat", "c2.dat"
const QStringList& acquaintanceFiles();

inline const QString reminderFolder = QStringLiteral("data_pozn");
inline const QString acquaintanceFolder = QStringLiteral("data_mena");
inline const QString settingsFile = QStringLiteral("vestrany.ini");

// A folder text, typed or recorded, as a data folder: the path with any trailing "/" removed, or
// the Slovak reason why it cannot be one (empty, relative, "~/..." which nothing here expands, a
// line break or another control character). Whether the folder exists is left to the caller.
struct FolderText {
    QString path;
    QString refusal;
    bool usable() const { return refusal.isEmpty(); }
};
FolderText checkFolderText(const QString& text, const QString& homePath);

// Creates the folder path with its two table folders and the 24 empty column files. Throws
// PlatformError naming the first file that cannot be written; what was created before stays.
void create(const QString& path);

}  // namespace datafolder
