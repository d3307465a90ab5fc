// Writes a profile for the start-up measure: a data folder with n reminders and n acquaintances
// (n may be 0) and the store file that points the program at it.
#include "../BenchData.h"

#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_profile <data folder> <config folder> <records>\n");
        return 2;
    }
    const QString data = QFile::decodeName(argv[1]);
    const QString config = QFile::decodeName(argv[2]);
    const int n = QByteArray(argv[3]).toInt();
    QDir().mkpath(ReminderTable::folder(data));
    QDir().mkpath(AcquaintanceTable::folder(data));
    ReminderTable reminders;
    AcquaintanceTable people;
    bench::fillUsual(reminders, people, n);
    reminders.save(data);
    people.save(data);
    QDir().mkpath(config + QStringLiteral("/tolvena"));
    QFile store(config + QStringLiteral("/tolvena/registry.ini"));
    if (!store.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    store.write("[\\Software\\Kelborvandix\\Tolvena 1.7]\nPATH=sz:" + QFile::encodeName(data) +
                "\nFirstRun=dword:0\n");
    return 0;
}
