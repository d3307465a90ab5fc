#include "Qn.h"
#include "platform/gui/Controls.h"

#include "app/App.h"
#include "app/Brand.h"
#include "platform/core/Platform.h"
#include "app/WindowRegistry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using controls::tahoma;

const QString quickBadTimeText = QStringLiteral(u"Chybné zadanie času!\nSprávne: (HH:MM)");

// An edit box with its caption 3 pixels above it.
QLineEdit* labeledEdit(QWidget* parent, const QRect& place, const QString& caption,
                       QLabel** label) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(place);
    *label = new QLabel(caption, parent);
    const int h = (*label)->sizeHint().height();
    (*label)->setGeometry(place.x(), place.y() - 3 - h, place.width(), h);
    (*label)->setBuddy(edit);
    return edit;
}

}  // namespace

TQuickNotice::TQuickNotice(App& app) : Form(app.platform.dialogs), app(app) {
    setUpWindow(QStringLiteral(u"Rýchle pridanie pripomienky"), Frame::OnTopDialog, 11,
                QSize(660, 51));
    setWindowOpacity(210.0 / 255.0);

    LabeledEdit1 = labeledEdit(this, QRect(8, 24, 497, 21), QStringLiteral(u"Pripomienka:"),
                               &LabeledEdit1Label);
    LabeledEdit1->setMaxLength(140);
    // The text is one line of the alert; a pasted line break becomes a blank.
    controls::keepOnOneLine(LabeledEdit1);
    LabeledEdit2 =
        labeledEdit(this, QRect(512, 24, 65, 21), QStringLiteral(u"Čas:"), &LabeledEdit2Label);
    controls::fitClockField(LabeledEdit2, app.platform.timeFormat);

    Button1 = new QPushButton(QStringLiteral(u"OK"), this);
    Button1->setGeometry(584, 24, 73, 25);
    Button1->setDefault(true);
    connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TQuickNotice::open() {
    if (!isVisible()) controls::centreOnScreen(this, app.platform.shell.screenSize());
    show();
    raise();
    activateWindow();
}

void TQuickNotice::keyPressEvent(QKeyEvent* event) {
    // OK is the default button: Enter in either field (which the fields pass on) presses it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        guard([this] { Button1Click(); });
        return;
    }
    // Escape leaves it as its close box does, setting nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        guard([this] { closeForm(); });
        return;
    }
    Form::keyPressEvent(event);
}

bool TQuickNotice::kontrola() {
    const QString typed = LabeledEdit2->text();
    if (typed.isEmpty()) return false;
    const TimeFormat& format = app.platform.timeFormat;
    const auto time = format.parse(typed);
    if (!time) {
        app.platform.dialogs.plain(brand::programTitle, quickBadTimeText);
        return false;
    }
    LabeledEdit2->setText(format.clockText(*time));
    return true;
}

void TQuickNotice::Button1Click() {
    if (!kontrola()) return;
    controls::removeLineBreaks(LabeledEdit1);
    app.model.quickText = LabeledEdit1->text();
    app.model.quickTime = LabeledEdit2->text();
    closeForm();
}

[[maybe_unused]] static const bool QnEntered = windowregistry::enter<TQuickNotice>(
    QStringLiteral("TQuickNotice"), windowregistry::AfterFirstPaint, 50);
