#include "Exchange.h"

#include "App.h"
#include "acquaintances/NameDayCalendar.h"
#include "app/CommandLine.h"
#include "exchange/ICalendarExport.h"
#include "exchange/Najblizsie.h"
#include "exchange/Vizitky.h"
#include "platform/core/ColumnText.h"
#include "platform/core/Platform.h"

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
    if (!app.model.inService()) {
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
    const bool intoList = app.acquaintanceListShown();
    // Out of the list, the saved people are the ones to compare with: memory may hold changes
    // the list was closed without.
    AcquaintanceTable saved;
    if (!intoList) {
        saved.load(app.model.dataPath());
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
        vcardimport::plan(cards, intoList ? app.model.acquaintances : saved, calendar, time);

    preview().open(
        rows, files.value(0),
        [this, intoList](const QList<AcquaintanceTable::Record>& chosen) {
            if (chosen.isEmpty()) return;
            Model& model = app.model;
            if (intoList && app.acquaintanceListShown()) {
                // Into the open list as the editor's OK adds: the list saves them as usual.
                for (const AcquaintanceTable::Record& r : chosen) model.acquaintances.append(r);
                model.acquaintancesEdited(model.acquaintances.count() - 1);
                return;
            }
            AcquaintanceTable table;
            table.load(model.dataPath());
            if (!table.unreadFiles().isEmpty()) {
                app.platform.dialogs.warning(unreadRefusal(table));
                return;
            }
            for (const AcquaintanceTable::Record& r : chosen) table.append(r);
            table.save(model.dataPath());
            // In force for the tick at once, as the editor's people are.
            for (const AcquaintanceTable::Record& r : chosen) model.acquaintances.append(r);
            model.acquaintancesEdited(-1);
            afterSave();
        },
        [this, intoList] {
            if (intoList) app.releaseAcquaintanceList();
        });
    if (intoList) app.holdAcquaintanceList();
}

void Exchange::chooseAndExport() {
    const QString file =
        app.platform.dialogs.saveFile(QStringLiteral(u"Kalendár iCalendar (*.ics)"),
                                      QStringLiteral("ics"), icalexport::dataFolderFile);
    if (!file.isEmpty()) exportTo(file);
}

void Exchange::exportTo(const QString& path) {
    app.createLaterWindows();
    icalexport::writeCalendar(path, app.model.reminders, app.model.acquaintances,
                              app.platform.timeFormat, app.platform.clock.now());
    app.platform.dialogs.information(QStringLiteral(u"Kalendár je zapísaný do „%1“.").arg(path));
}

void Exchange::showUpcoming() {
    app.createLaterWindows();
    upcomingWindow().open(upcoming::entries(app.model.reminders, app.model.acquaintances,
                                            app.platform.clock.now().date()));
}

void Exchange::afterSave() {
    if (!app.model.inService()) return;
    icalexport::refreshDataFolderCalendar(app.model.dataPath(), app.model.reminders,
                                          app.model.acquaintances, app.platform.timeFormat,
                                          app.platform.clock.now());
}
