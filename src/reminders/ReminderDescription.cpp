#include "ReminderDescription.h"

#include "ReminderKind.h"
#include "platform/core/ColumnText.h"
#include "platform/core/TimeFormat.h"

#include <QTime>
#include <optional>

namespace {

const QString on = QStringLiteral("1");

}  // namespace

QString describeReminder(const ReminderTable::Record& r, const QDateTime& now,
                         const TimeFormat& format) {
    // A kind of 0 never fires, whatever aktivne says, so it is described as what it is.
    if (r.aktivne != on || r.vyber.trimmed() == QStringLiteral("0"))
        return QStringLiteral(u"Vybratá pripomienka je neaktívna");

    const auto number = columntext::number(r.vyber);
    const std::optional<ReminderKind> kind =
        number ? reminderKindOf(QString::number(*number)) : std::nullopt;
    if (!kind || *kind == ReminderKind::Inactive)
        return QStringLiteral(u"Vybratá pripomienka má neplatný rozvrh");

    const bool afterStart = r.ps == on;
    const QString t = r.c.value(timeLineOf(*kind));
    const std::optional<QTime> time = format.parse(t);
    // The current time keeps its fraction of a second: at 9:00:00.4 the 9:00:00 one has passed.
    const bool notYet = time && now.time() <= *time;
    const std::optional<KindSchedule> s =
        describeKind(*kind, KindDays{r.d, r.d_m, r.m, r.vt}, t, now.date(), notYet);
    if (!s) return QStringLiteral(u"Vybratá pripomienka má neplatný rozvrh");

    QString text = QStringLiteral(u"Vybratá pripomienka sa spúšťa ") + s->phrase;
    if (afterStart) text += QStringLiteral(u" (aj po štarte)");
    // Without a readable time nothing can be said about the next occurrence.
    if (!time || !s->when) return text;
    const QString prefix =
        afterStart ? QStringLiteral(u"hneď po štarte počítača a potom") : QString();
    return text + u'\n' + QStringLiteral(u"Najbližšie to bude ") + *s->when + u' ' + prefix +
           QStringLiteral(u" o ") + t;
}
