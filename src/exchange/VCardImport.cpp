#include "VCardImport.h"

#include "SlovakCount.h"
#include "acquaintances/NameDayCalendar.h"
#include "acquaintances/NewPerson.h"
#include "platform/core/ColumnText.h"

#include <QSet>

namespace vcardimport {

namespace {

QString fold(const QString& text) { return text.simplified().toCaseFolded(); }

// Who a person is for telling duplicates: the name without regard to case or spacing, and the
// day. A stored day that is not a number stands for no day and matches none.
QString identity(const QString& first, const QString& surname, const QString& day,
                 const QString& month) {
    const auto d = columntext::number(day);
    const auto m = columntext::number(month);
    if (!d || !m) return QString();
    return fold(first) + QChar(0x1F) + fold(surname) + QChar(0x1F) + QString::number(*d) + u'.' +
           QString::number(*m);
}

std::optional<NameDay> nameDayOf(const NameDayCalendar& calendar, const QString& firstName) {
    if (const auto day = calendar.lookup(firstName)) return day;
    // "Jana Mária": the first of the names is the one celebrated.
    const QString first = firstName.section(u' ', 0, 0, QString::SectionSkipEmpty);
    if (first != firstName) return calendar.lookup(first);
    return std::nullopt;
}

QString shownName(const vcard::Card& card) {
    QString name = (card.firstName + u' ' + card.surname).simplified();
    return name.isEmpty() ? card.fullName : name;
}

}  // namespace

QList<Row> plan(const QList<vcard::Card>& cards, const AcquaintanceTable& table,
                const NameDayCalendar& calendar, const QString& announceTime) {
    QSet<QString> inTable;
    for (int r = 0; r < table.count(); ++r)
        inTable.insert(identity(table.mena.value(r), table.priezviska.value(r), table.dni.value(r),
                                table.mesiace.value(r)));
    QSet<QString> inFile;

    QList<Row> rows;
    rows.reserve(cards.size());
    for (const vcard::Card& card : cards) {
        Row row;
        row.name = shownName(card);
        if (card.birthday) {
            row.day = QString::number(card.birthday->day) + u'.' +
                      QString::number(card.birthday->month) + u'.' +
                      (card.birthday->year ? QString::number(*card.birthday->year) : QString());
        } else {
            row.day = card.unreadableBirthday;
        }
        const QString badName = columntext::unstorable(card.firstName + card.surname);
        if (row.name.simplified().isEmpty()) {
            row.verdict = Verdict::NoName;
            row.reason = QStringLiteral(u"vizitka neuvádza meno");
        } else if (!card.birthday && card.unreadableBirthday.isEmpty()) {
            row.verdict = Verdict::NoBirthday;
            row.reason = QStringLiteral(u"vizitka neuvádza dátum narodenia");
        } else if (!card.birthday) {
            row.verdict = Verdict::ImpossibleBirthday;
            row.reason = QStringLiteral(u"dátum narodenia „%1“ nie je možný dátum")
                             .arg(card.unreadableBirthday);
        } else if (!badName.isEmpty()) {
            row.verdict = Verdict::Unstorable;
            row.reason =
                QStringLiteral(u"meno obsahuje znaky, ktoré sa nedajú uložiť: %1").arg(badName);
        }
        if (card.birthday && row.verdict == Verdict::Add) {
            AcquaintanceTable::Record r = newPersonRecord();
            r.mena = card.firstName.simplified();
            r.priezviska = card.surname.simplified();
            r.dni = QString::number(card.birthday->day);
            r.mesiace = QString::number(card.birthday->month);
            r.c1 = announceTime;
            if (const auto nameDay = nameDayOf(calendar, r.mena)) {
                r.men = nameDay->key();
                r.meniny = QStringLiteral("1");
                r.c2 = announceTime;
            }
            row.record = r;
            row.checkable = true;
            const QString who = identity(r.mena, r.priezviska, r.dni, r.mesiace);
            if (inTable.contains(who)) {
                row.verdict = Verdict::AlreadyInTable;
                row.reason = QStringLiteral(u"rovnaká osoba s rovnakým dňom už je v zozname");
            } else if (inFile.contains(who)) {
                row.verdict = Verdict::AlreadyInFile;
                row.reason = QStringLiteral(u"rovnaká osoba s rovnakým dňom je už v súbore vyššie");
            }
            inFile.insert(who);
        }
        row.checked = row.verdict == Verdict::Add;
        rows.append(row);
    }
    return rows;
}

QList<AcquaintanceTable::Record> checkedRecords(const QList<Row>& rows) {
    QList<AcquaintanceTable::Record> out;
    for (const Row& row : rows)
        if (row.checked && row.checkable) out.append(row.record);
    return out;
}

QString summary(const QList<Row>& rows) {
    const qsizetype added = checkedRecords(rows).size();
    QStringList lines;
    lines << slovakCount(added, QStringLiteral(u"Pridaná %1 osoba."),
                         QStringLiteral(u"Pridané %1 osoby."),
                         QStringLiteral(u"Pridaných %1 osôb."));
    QStringList skipped;
    for (const Row& row : rows) {
        if (row.checked && row.checkable) continue;
        const QString reason = row.reason.isEmpty() ? QStringLiteral(u"nevybraná") : row.reason;
        skipped << QStringLiteral(u"  %1%2: %3")
                       .arg(row.name.isEmpty() ? QStringLiteral(u"(bez mena)") : row.name,
                            row.day.isEmpty() ? QString() : QStringLiteral(u" (") + row.day + u')',
                            reason);
    }
    if (!skipped.isEmpty()) {
        lines << slovakCount(skipped.size(), QStringLiteral(u"Preskočená %1 vizitka:"),
                             QStringLiteral(u"Preskočené %1 vizitky:"),
                             QStringLiteral(u"Preskočených %1 vizitiek:"));
        lines << skipped;
    }
    return lines.join(u'\n');
}

}  // namespace vcardimport
