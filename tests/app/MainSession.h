#pragma once

// A whole application on the fake platform, with helpers that write a profile's files the way the
// program keeps them, so that the clock window's tests start from real files.

#include "acquaintances/Nar.h"
#include "acquaintances/Sviatky.h"
#include "app/App.h"
#include "app/Main.h"
#include "platform/core/Cp1250.h"
#include "platform/fakes/TestPlatform.h"
#include "profile/Settings.h"
#include "reminders/Upozor.h"
#include "reminders/Zapisnik.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QTimer>
#include <memory>

// One reminder as its columns hold it (c gets four lines: the kind's line carries time).
struct ReminderRow {
    QString poz = QStringLiteral(u"Pripomienka");
    QString kind = QStringLiteral(u"1");
    QString time = QStringLiteral(u"08:00:00");
    QString d = QStringLiteral(u"1");
    QString d_m = QStringLiteral(u"0");
    QString m = QStringLiteral(u"0");
    QString vt = QStringLiteral(u"týždeň");
    QString zvuk = QStringLiteral(u"1");
    QString ps = QStringLiteral(u"0");
    QString aktivne = QStringLiteral(u"1");
};

// One acquaintance as its thirteen columns hold it.
struct PersonRow {
    QString mena = QStringLiteral(u"Ľudmila");
    QString priezviska = QStringLiteral(u"Šťastná");
    QString dni = QStringLiteral(u"5");
    QString mesiace = QStringLiteral(u"3");
    QString v1 = QStringLiteral(u"0");
    QString v2 = QStringLiteral(u"0");
    QString c1 = QStringLiteral(u"08:00:00");
    QString c2 = QStringLiteral(u"08:00:00");
    QString meniny = QStringLiteral(u"0");
    QString postart = QStringLiteral(u"0");
    QString men = QString();
};

inline void writeLines(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("write");
    for (const QString& line : lines) file.write(cp1250::encode(line) + "\r\n");
}

class MainSession {
public:
    MainSession() = default;
    ~MainSession() { app.reset(); }

    TestPlatform tp;
    QString data;  // the data folder once setUpProfile ran
    std::unique_ptr<App> app;

    TForm1& form() { return *app->Form1; }

    QString setUpProfile() { return data = tp.setUpProfile(); }

    void writeReminders(const QList<ReminderRow>& rows) {
        QMap<QString, QStringList> cols;
        for (const ReminderRow& r : rows) {
            cols[QStringLiteral("poz")] << r.poz;
            QStringList c{QString(), QString(), QString(), QString()};
            const int kind = r.kind.toInt();
            if (kind >= 1 && kind <= 4) c[kind - 1] = r.time;
            cols[QStringLiteral("c")] << c;
            cols[QStringLiteral("aktivne")] << r.aktivne;
            cols[QStringLiteral("vyber")] << r.kind;
            cols[QStringLiteral("d")] << r.d;
            cols[QStringLiteral("d_m")] << r.d_m;
            cols[QStringLiteral("m")] << r.m;
            cols[QStringLiteral("vt")] << r.vt;
            cols[QStringLiteral("zvuk")] << r.zvuk;
            cols[QStringLiteral("ps")] << r.ps;
            cols[QStringLiteral("cesty")]
                << soundOf(static_cast<int>(cols[QStringLiteral("poz")].size()));
        }
        for (auto it = cols.cbegin(); it != cols.cend(); ++it)
            writeLines(data + QStringLiteral("/data_pozn/") + it.key() + QStringLiteral(".dat"),
                       it.value());
    }

    void writePeople(const QList<PersonRow>& rows) {
        QMap<QString, QStringList> cols;
        int n = 0;
        for (const PersonRow& p : rows) {
            ++n;
            cols[QStringLiteral("mena")] << p.mena;
            cols[QStringLiteral("priezviska")] << p.priezviska;
            cols[QStringLiteral("dni")] << p.dni;
            cols[QStringLiteral("mesiace")] << p.mesiace;
            cols[QStringLiteral("v1")] << p.v1;
            cols[QStringLiteral("v2")] << p.v2;
            cols[QStringLiteral("c1")] << p.c1;
            cols[QStringLiteral("c2")] << p.c2;
            cols[QStringLiteral("meniny")] << p.meniny;
            cols[QStringLiteral("postart")] << p.postart;
            cols[QStringLiteral("cest")] << QString();
            cols[QStringLiteral("zvk")] << QStringLiteral("0");
            cols[QStringLiteral("men")] << p.men;
        }
        for (auto it = cols.cbegin(); it != cols.cend(); ++it)
            writeLines(data + QStringLiteral("/data_mena/") + it.key() + QStringLiteral(".dat"),
                       it.value());
    }

    void writeSettings(const QString& text) {
        QFile file(data + QStringLiteral("/vestrany.ini"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(cp1250::encode(text));
    }

    // The sound file of record number n, so that each opening of an alert can be counted.
    static QString soundOf(int n) { return QStringLiteral("/sounds/%1.wav").arg(n); }
    int openings(int n) const {
        return static_cast<int>(
            tp.mediaPlayer.commands.count(QStringLiteral("file:") + soundOf(n)));
    }

    void create(QStringList arguments = {}) {
        app = std::make_unique<App>(tp.platform, std::move(arguments));
        app->createWindows();
    }
    void start(QStringList arguments = {}) {
        create(std::move(arguments));
        app->showMainWindow();
        QApplication::processEvents();
    }

    void at(const QDateTime& t) { tp.clock.set(t); }
    void tickAt(const QDateTime& t) {
        tp.clock.set(t);
        form().Timer1Timer();
    }

    // Closes the alert and the announcement until nothing waits any more; the texts seen, in
    // order ("name surname" for an announcement).
    QStringList dismissAll() {
        QStringList seen;
        for (int guard = 0; guard < 10000; ++guard) {
            QApplication::processEvents();
            if (app->upoz->isVisible()) {
                seen << app->upoz->Label1->text();
                app->upoz->closeForm();
            } else if (app->narod->isVisible()) {
                seen << app->narod->Label1->text();
                app->narod->closeForm();
            } else {
                break;
            }
        }
        return seen;
    }

    void setHideClockOption(bool on) { app->nastavenia->CheckBox1->setChecked(on); }
    QList<bool>& clockCalls() { return tp.shell.taskbarClockCalls; }
    // A new list rather than clear(): Qt 6.4 compares an emptied list with an empty one through
    // memcmp from a null pointer, which the undefined-behaviour sanitizer reports.
    void clearClockCalls() { clockCalls() = QList<bool>(); }
};

inline QDateTime dt(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}
