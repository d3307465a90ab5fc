#include "Vizitky.h"

#include "SlovakCount.h"
#include "platform/gui/Controls.h"
#include "platform/core/Platform.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <utility>

namespace {

constexpr int contactsWidth = 680;
constexpr int contactsHeight = 400;
constexpr int contactsMargin = 8;

}  // namespace

Tvizitky::Tvizitky(Platform& p) : Form(p.dialogs), platform(p) {
    setUpWindow(QStringLiteral(u"Načítanie z vizitiek"), Frame::Closable, 11,
                QSize(contactsWidth, contactsHeight));

    Label1 = new QLabel(this);
    Label1->setGeometry(contactsMargin, 6, contactsWidth - 2 * contactsMargin, 20);
    Label1->setFont(controls::tahoma(11, true));

    ListView1 = new QTreeWidget(this);
    ListView1->setGeometry(contactsMargin, 30, contactsWidth - 2 * contactsMargin,
                           contactsHeight - 30 - 42);
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({QStringLiteral(u"Meno"), QStringLiteral(u"Dátum narodenia"),
                                QStringLiteral(u"Prečo nie")});
    ListView1->setColumnWidth(0, 200);
    ListView1->setColumnWidth(1, 110);
    ListView1->header()->setStretchLastSection(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);

    Label2 = new QLabel(this);
    Label2->setGeometry(contactsMargin, contactsHeight - 33, 300, 25);
    Button2 = controls::speedButton(
        this, QRect(contactsWidth - contactsMargin - 75 - 6 - 75, contactsHeight - 33, 75, 25),
        QStringLiteral(u"&Zrušiť"));
    Button1 = controls::speedButton(
        this, QRect(contactsWidth - contactsMargin - 75, contactsHeight - 33, 75, 25),
        QStringLiteral(u"&OK"));
    Button1->setFont(controls::tahoma(11, true));

    connectGuarded(ListView1, &QTreeWidget::itemChanged, this, [this] { countChecked(); });
    connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void Tvizitky::open(const QList<vcardimport::Row>& rows, const QString& fileName,
                    std::function<void(const QList<AcquaintanceTable::Record>&)> accepted,
                    std::function<void()> closed) {
    // A preview opened anew ends the one it replaces for its opener.
    if (const auto replaced = std::exchange(onClose, nullptr)) replaced();
    shown = rows;
    onAccept = std::move(accepted);
    onClose = std::move(closed);
    Label1->setText(QStringLiteral(u"Vizitky zo súboru „%1“").arg(QFileInfo(fileName).fileName()));
    {
        const QSignalBlocker quiet(ListView1);
        ListView1->clear();
        for (const vcardimport::Row& row : rows) {
            auto* item = new QTreeWidgetItem(
                ListView1, {row.name.isEmpty() ? QStringLiteral(u"(bez mena)") : row.name, row.day,
                            row.reason});
            item->setToolTip(2, row.reason);
            if (row.checkable) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
            } else {
                // Nothing the table could take: shown, but not to be chosen.
                item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
            }
        }
    }
    countChecked();
    show();
    raise();
    activateWindow();
}

QList<vcardimport::Row> Tvizitky::rows() const {
    QList<vcardimport::Row> out = shown;
    for (qsizetype i = 0; i < out.size() && i < ListView1->topLevelItemCount(); ++i)
        out[i].checked =
            out[i].checkable && ListView1->topLevelItem(int(i))->checkState(0) == Qt::Checked;
    return out;
}

void Tvizitky::countChecked() {
    const qsizetype n = vcardimport::checkedRecords(rows()).size();
    Label2->setText(slovakCount(n, QStringLiteral(u"Pridá sa %1 osoba."),
                                QStringLiteral(u"Pridajú sa %1 osoby."),
                                QStringLiteral(u"Pridá sa %1 osôb.")));
}

void Tvizitky::FormShow() {
    controls::centreOnScreen(this, platform.shell.screenSize());
    ListView1->setFocus();
    if (ListView1->topLevelItemCount() > 0) ListView1->setCurrentItem(ListView1->topLevelItem(0));
}

void Tvizitky::FormClose() {
    onAccept = nullptr;
    if (const auto closed = std::exchange(onClose, nullptr)) closed();
}

void Tvizitky::Button1Click() {
    const QList<AcquaintanceTable::Record> chosen = vcardimport::checkedRecords(rows());
    // Taken before the close, which lets go of it.
    const auto accepted = onAccept;
    const auto closed = std::exchange(onClose, nullptr);
    closeForm();
    // The caller's window is enabled again before the people reach it.
    if (closed) closed();
    if (accepted) accepted(chosen);
}

void Tvizitky::Button2Click() { closeForm(); }

void Tvizitky::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        guard([this] { Button2Click(); });
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        guard([this] { Button1Click(); });
        return;
    }
    Form::keyPressEvent(event);
}
