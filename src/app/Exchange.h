#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class App;
class Tnajblizsie;
class Tvizitky;

// Contacts in, calendars out and the next days, for the windows that offer them: the
// acquaintance list's import button, the clock window's menu, and the requests a later start
// hands over. It owns the import preview and the next days' window.
class Exchange {
public:
    explicit Exchange(App& app);
    ~Exchange();
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    // Picks a .vcf file and opens the preview of its cards.
    void chooseAndImport();
    // Opens the preview of the cards of files; a file that cannot be read is said and nothing
    // opens. OK adds the checked people: while the acquaintance list is open to its table and
    // lines, which the list saves as usual; otherwise straight to the saved table, as the
    // command line does.
    void importFiles(const QStringList& files);

    // Picks a file and writes the calendar of both tables into it.
    void chooseAndExport();
    void exportTo(const QString& path);

    // "Najbližšie": the next 30 days from today.
    void showUpcoming();

    // To be run after every save of a table: rewrites tolvena.ics in the data folder when the
    // settings ask for it.
    void afterSave();

    Tvizitky& preview();
    Tnajblizsie& upcomingWindow();

private:
    void addToSavedTable(const QList<struct AcquaintanceRecord>&);

    App& app;
    std::unique_ptr<Tvizitky> vizitky;
    std::unique_ptr<Tnajblizsie> najblizsie;
};
