#include "TableFiles.h"

namespace tablefiles {

const QList<ColumnTable::ColumnFile>& reminders() {
    // c.dat holds four clock texts per record, one for each kind of schedule that has a time.
    static const QList<ColumnTable::ColumnFile> files{
        {QStringLiteral("poz.dat"), 1},     {QStringLiteral("c.dat"), 4},
        {QStringLiteral("aktivne.dat"), 1}, {QStringLiteral("vyber.dat"), 1},
        {QStringLiteral("d.dat"), 1},       {QStringLiteral("d_m.dat"), 1},
        {QStringLiteral("m.dat"), 1},       {QStringLiteral("vt.dat"), 1},
        {QStringLiteral("zvuk.dat"), 1},    {QStringLiteral("ps.dat"), 1},
        {QStringLiteral("cesty.dat"), 1},
    };
    return files;
}

const QList<ColumnTable::ColumnFile>& acquaintances() {
    static const QList<ColumnTable::ColumnFile> files = [] {
        QList<ColumnTable::ColumnFile> layout;
        for (const char16_t* name : {u"mena.dat", u"priezviska.dat", u"dni.dat", u"mesiace.dat",
                                     u"v1.dat", u"v2.dat", u"meniny.dat", u"postart.dat",
                                     u"cest.dat", u"zvk.dat", u"men.dat", u"c1.dat", u"c2.dat"})
            layout.append({QString::fromUtf16(name), 1});
        return layout;
    }();
    return files;
}

QStringList names(const QList<ColumnTable::ColumnFile>& files) {
    QStringList list;
    for (const ColumnTable::ColumnFile& file : files) list.append(file.fileName);
    return list;
}

}  // namespace tablefiles
