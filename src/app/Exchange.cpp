#include "Exchange.h"

#include "App.h"
#include "Main.h"
#include "acquaintances/NameDayCalendar.h"
#include "acquaintances/Sviatky.h"
#include "app/CommandLine.h"
#include "exchange/ICalendarExport.h"
#include "exchange/Najblizsie.h"
#include "exchange/Vizitky.h"
#include "platform/ColumnText.h"
#include "platform/Platform.h"
#include "reminders/Zapisnik.h"

#include <QListWidget>
#include <QTime>

namespace {

QString unreadRefusal(const AcquaintanceTable& table) {
    return QStringLiteral(
               u"Súbory %1 sa nedali načítať; aby sa neprepísali, vizitky sa "
               u"nenačítali.")
        .arg(table.unreadFiles().join(QStringLiteral(", ")));
}

}  // namespace

Exchange::Exchange(App& a) : app(a) {}

Exchange::~Exchange() = default;

Tvizitky& Exchange::preview() {
    if (!vizitky) vizitky = std::make_unique<Tvizitky>(app.platform);
    return *vizitky;
}

Tnajblizsie& Exchange::upcomingWindow() {
    if (!najblizsie) najblizsie = std::make_unique<Tnajblizsie>(app.platform);
    return *najblizsie;
}

void Exchange::chooseAndImport() {
    const QString file = app.platform.dialogs.openFile(
        QStringLiteral(u"Vizitky vCard (*.vcf *.vcard);;Všetky súbory (*)"), QStringLiteral("vcf"));
    if (!file.isEmpty()) importFiles({file});
}

void Exchange::importFiles(const QStringList& files) {
    app.createLaterWindows();
    Dialogs& dialogs = app.platform.dialogs;
    if (!app.Form1->FolderChosen) {
        dialogs.information(QStringLiteral(u"Najprv vyberte priečinok s údajmi."));
        return;
    }
    QList<vcard::Card> cards;
    for (const QString& file : files) {
        const vcard::FileCards read = vcard::readFile(file);
        if (!read.ok()) {
            dialogs.information(read.error + QStringLiteral(u"\nNič sa nenačítalo."));
            return;
        }
        cards += read.cards;
    }
    Tsviat& list = *app.sviat;
    const bool intoList = list.isVisible();
    // Out of the list, the saved people are the ones to compare with: memory may hold changes
    // the list was closed without.
    AcquaintanceTable saved;
    if (!intoList) {
        saved.load(app.Form1->DataPath);
        if (!saved.unreadFiles().isEmpty()) {
            dialogs.warning(unreadRefusal(saved));
            return;
        }
    }
    const NameDayCalendar calendar(
        app.platform.environment.shippedFile(QStringLiteral("mena.dat")));
    const QString time =
        app.platform.timeFormat.clockText(QTime(commandline::importAnnounceHour, 0));
    if (const QString refusal = columntext::unstorableTimeMessage(time); !refusal.isEmpty()) {
        dialogs.information(refusal + QStringLiteral(u"\nNič sa nenačítalo."));
        return;
    }
    const QList<vcardimport::Row> rows =
        vcardimport::plan(cards, intoList ? list.table : saved, calendar, time);

    preview().open(
        rows, files.value(0),
        [this, intoList](const QList<AcquaintanceTable::Record>& chosen) {
            if (chosen.isEmpty()) return;
            Tsviat& list = *app.sviat;
            if (intoList && list.isVisible()) {
                for (const AcquaintanceTable::Record& r : chosen) {
                    list.table.append(r);
                    list.ListBox1->addItem(list.table.listLine(list.table.count() - 1));
                }
                list.ListBox1->setCurrentRow(list.ListBox1->count() - 1);
                list.setEditButtonsEnabled(true);
                list.setMenuItemEnabled(true);
                return;
            }
            AcquaintanceTable table;
            table.load(app.Form1->DataPath);
            if (!table.unreadFiles().isEmpty()) {
                app.platform.dialogs.warning(unreadRefusal(table));
                return;
            }
            for (const AcquaintanceTable::Record& r : chosen) table.append(r);
            table.save(app.Form1->DataPath);
            // In force for the tick at once, as the editor's people are.
            for (const AcquaintanceTable::Record& r : chosen) list.table.append(r);
            list.setMenuItemEnabled(true);
            afterSave();
        },
        [this, intoList] {
            if (intoList) app.sviat->setEnabled(true);
        });
    if (intoList) list.setEnabled(false);
}

void Exchange::chooseAndExport() {
    const QString file =
        app.platform.dialogs.saveFile(QStringLiteral(u"Kalendár iCalendar (*.ics)"),
                                      QStringLiteral("ics"), icalexport::dataFolderFile);
    if (!file.isEmpty()) exportTo(file);
}

void Exchange::exportTo(const QString& path) {
    app.createLaterWindows();
    icalexport::writeCalendar(path, app.pozn->table, app.sviat->table, app.platform.timeFormat,
                              app.platform.clock.now());
    app.platform.dialogs.information(QStringLiteral(u"Kalendár je zapísaný do „%1“.").arg(path));
}

void Exchange::showUpcoming() {
    app.createLaterWindows();
    upcomingWindow().open(
        upcoming::entries(app.pozn->table, app.sviat->table, app.platform.clock.now().date()));
}

void Exchange::afterSave() {
    if (!app.Form1->FolderChosen) return;
    icalexport::refreshDataFolderCalendar(app.Form1->DataPath, app.pozn->table, app.sviat->table,
                                          app.platform.timeFormat, app.platform.clock.now());
}
