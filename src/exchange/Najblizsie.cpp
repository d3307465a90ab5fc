#include "Najblizsie.h"

#include "platform/gui/Controls.h"
#include "platform/core/Platform.h"
#include "reminders/ReminderSchedule.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr int upcomingWidth = 560;
constexpr int upcomingHeight = 360;
constexpr int upcomingMargin = 8;

}  // namespace

Tnajblizsie::Tnajblizsie(Platform& p) : Form(p.dialogs), platform(p) {
    setUpWindow(QStringLiteral(u"Najbližšie"), Frame::Closable, 11,
                QSize(upcomingWidth, upcomingHeight));

    Label1 = new QLabel(QStringLiteral(u"Najbližších 30 dní"), this);
    Label1->setGeometry(upcomingMargin, 4, upcomingWidth - 2 * upcomingMargin, 26);
    Label1->setFont(controls::tahoma(19, true));

    ListView1 = new QTreeWidget(this);
    ListView1->setGeometry(upcomingMargin, 34, upcomingWidth - 2 * upcomingMargin,
                           upcomingHeight - 34 - 42);
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnCount(5);
    ListView1->setHeaderLabels({QStringLiteral(u"Deň"), QStringLiteral(u"Kedy"),
                                QStringLiteral(u"Čo"), QStringLiteral(u"Kto, čo"),
                                QStringLiteral(u"Čas")});
    ListView1->setColumnWidth(0, 110);
    ListView1->setColumnWidth(1, 70);
    ListView1->setColumnWidth(2, 85);
    ListView1->setColumnWidth(3, 170);
    ListView1->header()->setStretchLastSection(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);

    Button1 = controls::speedButton(
        this, QRect(upcomingWidth - upcomingMargin - 75, upcomingHeight - 33, 75, 25),
        QStringLiteral(u"&Zavrieť"));
    connectGuarded(Button1, &QPushButton::clicked, this, [this] { closeForm(); });
}

void Tnajblizsie::open(const QList<upcoming::Entry>& entries) {
    ListView1->clear();
    for (const upcoming::Entry& e : entries) {
        const QString day = weekdayName(weekdayNumber(e.date)) + QStringLiteral(u" ") +
                            QString::number(e.date.day()) + u'.' + QString::number(e.date.month()) +
                            u'.';
        new QTreeWidgetItem(ListView1, {day, upcoming::howSoon(e.daysAhead),
                                        upcoming::kindName(e.kind), e.text, e.time});
    }
    if (entries.isEmpty()) {
        auto* none =
            new QTreeWidgetItem(ListView1, {QStringLiteral(u"V najbližších 30 dňoch nič nie je.")});
        none->setFirstColumnSpanned(true);
    }
    show();
    raise();
    activateWindow();
}

void Tnajblizsie::FormShow() {
    controls::centreOnScreen(this, platform.shell.screenSize());
    ListView1->setFocus();
}

void Tnajblizsie::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        guard([this] { closeForm(); });
        return;
    }
    Form::keyPressEvent(event);
}
