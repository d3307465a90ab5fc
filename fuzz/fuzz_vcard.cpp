// Contact cards from outside: whatever their bytes, the reader returns, every birthday it gives
// is a day of the calendar, the import's plan of them is whole, and the people it would add
// export as a calendar that libical reads back with an event for each birthday and name day.
#include "acquaintances/AcquaintanceTable.h"
#include "acquaintances/NameDayCalendar.h"
#include "exchange/VCardImport.h"
#include "exchange/ICalendarExport.h"
#include "exchange/VCardReader.h"
#include "platform/core/Cp1250.h"
#include "platform/core/TimeFormat.h"
#include "reminders/ReminderTable.h"

#include <QDate>

#include <cstdlib>

#include <libical/ical.h>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<vcard::Card> cards = vcard::parse(input);
    for (const vcard::Card& card : cards) {
        if (!card.birthday) continue;
        check(card.unreadableBirthday.isEmpty());
        const vcard::Birthday& b = *card.birthday;
        check(b.year ? QDate::isValid(*b.year, b.month, b.day)
                     : QDate::isValid(2000, b.month, b.day));
    }
    static const AcquaintanceTable table;
    static const NameDayCalendar calendar{QStringLiteral("/nonexistent/mena.dat")};
    const QList<vcardimport::Row> rows =
        vcardimport::plan(cards, table, calendar, QStringLiteral("08:00:00"));
    check(rows.size() == cards.size());
    for (const auto& row : rows) {
        check(!row.checked || row.checkable);
        // What the table would take must be storable as it stands.
        if (row.checkable)
            check(cp1250::canEncode(row.record.mena) && cp1250::canEncode(row.record.priezviska) &&
                  !row.record.mena.contains(u'\n') && !row.record.priezviska.contains(u'\n'));
    }
    vcardimport::summary(rows);

    AcquaintanceTable people;
    for (const AcquaintanceTable::Record& r : vcardimport::checkedRecords(rows)) people.append(r);
    static const ReminderTable reminders;
    static const TimeFormat format(QStringLiteral("%H:%M:%S"), QLatin1Char(':'),
                                   QStringLiteral("AM"), QStringLiteral("PM"));
    const QByteArray ics = icalexport::calendar(reminders, people, format,
                                                QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC));
    icalcomponent* parsed = icalparser_parse_string(ics.constData());
    check(parsed != nullptr);
    check(icalcomponent_count_errors(parsed) == 0);
    int nameDays = 0;
    for (int r = 0; r < people.count(); ++r) nameDays += people.meniny.at(r) == u"1" ? 1 : 0;
    check(icalcomponent_count_components(parsed, ICAL_VEVENT_COMPONENT) ==
          people.count() + nameDays);
    icalcomponent_free(parsed);
    return 0;
}
