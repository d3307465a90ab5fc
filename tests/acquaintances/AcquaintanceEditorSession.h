#pragma once

// A whole application on the fake platform, with a small name-day calendar beside the executable,
// for driving the acquaintance editor the way the list window opens it.

#include "AcquaintanceFiles.h"
#include "acquaintances/Pridatmeno.h"
#include "acquaintances/Sviatky.h"
#include "app/App.h"
#include "app/Main.h"
#include "platform/core/Cp1250.h"
#include "platform/fakes/TestPlatform.h"
#include "profile/Settings.h"
#include "platform/gui/RecordList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i) *os << ", ";
        PrintTo(list[i], os);
    }
    *os << '}';
}

namespace editortexts {
inline const QString notInCalendar =
    QStringLiteral(u"Zadané meno sa nenachádza v slovenskom kalendári");
inline const QString noName = QStringLiteral(u"Žiadne meno nie je vybraté...");
inline const QString placeholderName = QStringLiteral(u"Vyberte meno...");
inline const QString noNameChosen = QStringLiteral(u"Nie je vybraté nijaké meno!");
inline const QString noTime = QStringLiteral(u"Nie je zadaný žiaden čas...");
inline const QString badTime = QStringLiteral(u"Chyba! Zlé zadanie času...\n(Správne: HH:MM:SS)");
inline const QString noSound = QStringLiteral(u"Žiaden zvuk nie je načítaný...");
inline const QString wavFilter = QStringLiteral(u"Zvuk wav (*.wav)");
inline const QString noSelection = QStringLiteral(u"Nie je označené žiadne meno!");
inline const QString autostartQuestion = QStringLiteral(
    u"Je treba aktivovať funkciu \"Spúšťať Tolvena po štarte počítača\"\n"
    u"Má sa táto funkcia aktivovať?");
}  // namespace editortexts

struct AcquaintanceEditorSession {
    TestPlatform tp;
    QString data = tp.setUpProfile();
    std::unique_ptr<App> app;

    // Žofia 15.5, Ján 24.6, Chrudoš 20.1; the rest for the order of the name box.
    static QString calendarText() {
        return QStringLiteral(
            u"[Meniny]\r\nŽofia=136\r\nZuzana=223\r\nJán=176\r\nČestmír=61\r\n"
            u"Cyril=186\r\nHana=210\r\nChrudoš=20\r\nIvan=359\r\nAdam=359\r\n");
    }

    explicit AcquaintanceEditorSession(const QList<AcquaintanceTable::Record>& people = {}) {
        QFile calendar(tp.environment.executableDir + QStringLiteral("/mena.dat"));
        calendar.open(QIODevice::WriteOnly);
        calendar.write(cp1250::encode(calendarText()));
        calendar.close();
        acquaintancefiles::writeRecords(data, people);
        tp.clock.set(QDateTime(QDate(2023, 5, 3), QTime(7, 0, 0)));
        app = std::make_unique<App>(tp.platform, QStringList{});
        app->createWindows();
        app->showMainWindow();
        tp.dialogs.clear();
    }

    Tmozn_sviat& editor() const { return app->acquaintanceEditor(); }
    Tsviat& list() const { return *app->sviat; }
    AcquaintanceTable& table() const { return app->model.acquaintances; }

    // The main window's "&Sviatky známych", as its click enters.
    void openList() {
        if (!list().isVisible()) app->Form1->guard([this] { app->Form1->Button1Click(); });
    }
    void openAdd() {
        openList();
        list().guard([this] { list().Button1Click(); });
    }
    void openEdit(int row) {
        openList();
        list().ListBox1->setCurrentRow(row);
        list().guard([this] { list().Button2Click(); });
    }
    void ok() {
        editor().guard([this] { editor().Button1Click(); });
    }

    // The user picks a name from the drop-down, or a month from its list.
    void pickName(const QString& name) {
        const int i = editor().mena->findText(name);
        editor().mena->setCurrentIndex(i);
        emit editor().mena->activated(i);
    }
    void pickMonth(int month) {
        editor().ComboBox3->setCurrentIndex(month);
        emit editor().ComboBox3->activated(month);
    }
    // The user types into the name box (its text replaced, as after selecting all).
    void typeName(const QString& name) {
        QLineEdit* edit = editor().mena->lineEdit();
        edit->selectAll();
        edit->insert(name);
    }

    QStringList lines() const {
        QStringList out;
        for (int i = 0; i < list().ListBox1->count(); ++i) out << list().ListBox1->text(i);
        return out;
    }
};
