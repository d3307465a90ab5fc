#pragma once

#include "app/App.h"
#include "app/Main.h"
#include "platform/core/Platform.h"
#include "platform/fakes/TestPlatform.h"
#include "profile/Settings.h"
#include "reminders/Moznosti.h"
#include "reminders/Zapisnik.h"
#include "platform/gui/RecordList.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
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

// The editor's own texts, as the tests expect them.
inline const QString placeholder = QStringLiteral(u"Žiaden zvuk nie je načítaný...");
inline const QString noTime = QStringLiteral(u"Nie je zadaný žiaden čas");
inline const QString badTime = QStringLiteral(u"Chyba! Zlé zadanie času...\n(Správne: HH:MM:SS)");
inline const QString noText = QStringLiteral(u"Nie je zadaná nijaká pripomienka!");
inline const QString wavFilter = QStringLiteral(u"Zvuk wav (*.wav)");
inline const QString autostartQuestion = QStringLiteral(
    u"Je treba aktivovať funkciu \"Spúšťať Tolvena po štarte počítača\"\n"
    u"Má sa táto funkcia aktivovať?");

// The values of one record, compared as a whole so that a failure shows every column.
inline QStringList columns(const ReminderTable::Record& r) {
    return QStringList{QStringLiteral("poz=") + r.poz,
                       QStringLiteral("c=") + r.c.join(u'|'),
                       QStringLiteral("aktivne=") + r.aktivne,
                       QStringLiteral("vyber=") + r.vyber,
                       QStringLiteral("d=") + r.d,
                       QStringLiteral("d_m=") + r.d_m,
                       QStringLiteral("m=") + r.m,
                       QStringLiteral("vt=") + r.vt,
                       QStringLiteral("zvuk=") + r.zvuk,
                       QStringLiteral("ps=") + r.ps,
                       QStringLiteral("cesty=") + r.cesty};
}

// A whole application on the fake platform with a set-up data folder; the editor is opened the
// way the list window opens it.
struct EditorSession {
    TestPlatform tp;
    QString data = tp.setUpProfile();
    std::unique_ptr<App> app;

    EditorSession() {
        app = std::make_unique<App>(tp.platform, QStringList{});
        app->createWindows();
        app->showMainWindow();
        tp.dialogs.clear();
    }

    Tmozn& editor() const { return app->reminderEditor(); }
    Tpozn& list() const { return *app->pozn; }
    ReminderTable& table() const { return app->model.reminders; }

    void openList() {
        if (!list().isVisible()) list().show();
    }
    void openAdd() {
        openList();
        list().setEnabled(false);
        editor().setAddMode();
        editor().show();
    }
    void openEdit(int recordNumber) {
        openList();
        list().refreshList();
        list().ListBox1->setCurrentRow(recordNumber - 1);
        list().setEnabled(false);
        editor().setEditMode(recordNumber);
        editor().show();
    }
    void putRecord(const ReminderTable::Record& record) {
        table().append(record);
        list().refreshList();
    }

    // Leaving a time field for another control of the editor.
    static void leave(QLineEdit* field) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &out);
    }
};
