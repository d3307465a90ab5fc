#include "platform/gui/Controls.h"
#include "platform/gui/Form.h"

#include "platform/core/ColumnText.h"
#include "platform/core/TimeFormat.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>

#include <algorithm>

namespace controls {

namespace {

class ListKeys final : public QObject {
public:
    ListKeys(QObject* list, Form* form, std::function<void(int)> handler)
        : QObject(list), form(form), handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Delete && key != Qt::Key_Escape && key != Qt::Key_Return &&
            key != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);
        // The key is the window's also when its handler ends in an error.
        form->guard([this, key] { handler(key); });
        return true;
    }

private:
    Form* form;
    std::function<void(int)> handler;
};

}  // namespace

QFont tahoma(int pixels, bool bold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QPushButton* speedButton(QWidget* parent, const QRect& place, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(place);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void routeListKeys(QWidget* list, Form* form, std::function<void(int key)> handler) {
    list->installEventFilter(new ListKeys(list, form, std::move(handler)));
}

void placeClientArea(QWidget* window, QPoint topLeft) {
    // move() places the frame, whose size Qt learns only once the window manager has framed the
    // window: before the first show it places the client area instead, so a window reopened
    // later would land a title bar lower. The client area's place means the same every time.
    window->setGeometry(QRect(topLeft, window->size()));
}

void centreOnScreen(QWidget* window, const QSize& screen) {
    if (!screen.isValid()) return;
    placeClientArea(window, QPoint((screen.width() - window->width()) / 2,
                                   (screen.height() - window->height()) / 2));
}

QFrame* bevelLine(QWidget* parent, Qt::Orientation orientation, int x, int y, int length) {
    auto* line = new QFrame(parent);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    if (orientation == Qt::Horizontal)
        line->setGeometry(x, y, length, 2);
    else
        line->setGeometry(x, y, 2, length);
    return line;
}

void fitCaption(QPushButton* button) {
    QString caption = button->text();
    caption.remove(QLatin1Char('&'));
    const int room = button->width() - 6;
    QFont font = button->font();
    const auto widthAt = [&](int stretch) {
        font.setStretch(stretch);
        return QFontMetrics(font).horizontalAdvance(caption);
    };
    // The widest stretch, in steps of 2 from 100 down to 70, at which the caption fits (70 when
    // none does). Every stretch tried loads a font engine of its own, so the search starts where
    // the full width scaled down says and only looks at its neighbours; the caption's width
    // grows with the stretch, which makes this the stretch a step-by-step search would find.
    const int full = widthAt(100);
    int stretch = 100;
    if (full > room) {
        stretch = std::clamp(100 * room / std::max(full, 1) / 2 * 2, 70, 98);
        if (widthAt(stretch) <= room) {
            while (stretch < 98 && widthAt(stretch + 2) <= room) stretch += 2;
        } else {
            while (stretch > 70 && widthAt(stretch - 2) > room) stretch -= 2;
            if (stretch > 70) stretch -= 2;
        }
    }
    font.setStretch(stretch);
    button->setFont(font);
}

namespace {

// The text with a break allowed between any two characters of each word wider than the line, so
// that such a word (an address, a long number) wraps rather than being cut off at both sides.
QString breakingLongWords(const QString& text, const QFontMetrics& metrics, int width) {
    constexpr QChar zeroWidthSpace(u'\u200B');
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && !text.at(end).isSpace()) ++end;
        const QString word = text.mid(start, end - start);
        if (metrics.horizontalAdvance(word) > width) {
            for (qsizetype i = 0; i < word.size(); ++i) {
                if (i > 0 && !word.at(i).isLowSurrogate() && !word.at(i).isMark())
                    out += zeroWidthSpace;
                out += word.at(i);
            }
        } else {
            out += word;
        }
        if (end < text.size()) out += text.at(end);
        start = end + 1;
    }
    return out;
}

}  // namespace

void setFittedText(QLabel* label, const QString& text, int largest, int smallest) {
    QFont font = label->font();
    const QRect room = label->contentsRect();
    const auto fits = [&](const QString& shown) {
        // A word too long for a line overflows the width rather than being broken, so the width
        // is checked as well as the height.
        const QRect needed =
            QFontMetrics(font).boundingRect(room, Qt::TextWordWrap | label->alignment(), shown);
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    QString shown = text;
    int pixels = largest;
    for (; pixels >= smallest; --pixels) {
        font.setPixelSize(pixels);
        if (fits(text)) break;
    }
    if (pixels < smallest) {
        // Not even the smallest size fits: the words too long for a line break anywhere, at
        // the largest size at which the text so broken fits.
        for (pixels = largest; pixels >= smallest; --pixels) {
            font.setPixelSize(pixels);
            shown = breakingLongWords(text, QFontMetrics(font), room.width());
            if (fits(shown)) break;
        }
        if (pixels < smallest) font.setPixelSize(smallest);
        shown = breakingLongWords(text, QFontMetrics(font), room.width());
    }
    label->setFont(font);
    label->setText(shown);
}

void fitFont(QWidget* control, int width) {
    QFont font = control->font();
    while (font.pixelSize() > 9 && control->sizeHint().width() > width) {
        font.setPixelSize(font.pixelSize() - 1);
        control->setFont(font);
    }
}

bool removeLineBreaks(QLineEdit* field) {
    const QString text = field->text();
    const QString clean = columntext::withoutLineBreaks(text);
    if (clean == text) return false;
    const int cursor = field->cursorPosition();
    field->setText(clean);
    field->setCursorPosition(qMin(cursor, int(clean.size())));
    return true;
}

void keepOnOneLine(QLineEdit* field) {
    QObject::connect(field, &QLineEdit::textChanged, field, [field] { removeLineBreaks(field); });
}

void fitClockField(QLineEdit* field, const TimeFormat& format) {
    field->setMaxLength(qMax(8, int(format.longestClockText().size())));
}

int clockFieldWidth(const QFontMetrics& metrics, const TimeFormat& format) {
    // Room for the frame and the cursor besides the text.
    int width = 0;
    for (int h = 0; h < 24; ++h)
        width = qMax(width, metrics.horizontalAdvance(format.clockText(QTime(h, 59, 59))) + 14);
    return width;
}

void rebuildDayList(QComboBox* days, int month) {
    // February offers its 29th: neither a reminder nor a birthday has a year, so the days are
    // those of a leap year (2000 was one).
    const QDate first(2000, month + 1, 1);
    const int count = first.isValid() ? first.daysInMonth() : 31;
    int remembered = days->currentIndex();
    QStringList items;
    for (int d = 1; d <= count; ++d) items.append(QString::number(d));
    days->clear();
    days->addItems(items);
    if (remembered >= count) remembered = count - 1;
    days->setCurrentIndex(remembered);
}

namespace {

const char* const givenName = "tolvenaGivenAccessibleName";

QString spoken(QString caption) {
    caption.remove(QLatin1Char('&'));
    caption = caption.simplified();
    while (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
    return caption.trimmed();
}

// The label on the control's row and to its left, the nearest one.
QString labelBefore(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    if (!parent) return QString();
    const QRect place = control->geometry();
    const QLabel* best = nullptr;
    for (const QLabel* label : parent->findChildren<const QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect at = label->geometry();
        const bool sameRow = at.top() < place.bottom() && at.bottom() > place.top();
        if (!sameRow || at.left() >= place.left()) continue;
        if (!best || at.left() > best->geometry().left()) best = label;
    }
    return best ? spoken(best->text()) : QString();
}

QString nameFor(QWidget* control) {
    if (!control->toolTip().isEmpty()) return control->toolTip();
    if (qobject_cast<QAbstractItemView*>(control)) return control->window()->windowTitle();
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        if (!group->title().isEmpty()) return QString();
        for (const auto* button : group->findChildren<const QAbstractButton*>())
            if (!button->text().isEmpty()) return spoken(button->text());
        // A box whose caption is a button laid over its top edge, beside it in the window.
        if (const QWidget* parent = group->parentWidget()) {
            const QRect edge(group->x(), group->y(), group->width(), 1);
            for (const auto* button :
                 parent->findChildren<const QAbstractButton*>(Qt::FindDirectChildrenOnly))
                if (button->geometry().intersects(edge) && !button->text().isEmpty())
                    return spoken(button->text());
        }
        return QString();
    }
    return labelBefore(control);
}

}  // namespace

void nameControls(QWidget* window) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const bool needsName = qobject_cast<QLineEdit*>(control) ||
                               qobject_cast<QAbstractItemView*>(control) ||
                               qobject_cast<QGroupBox*>(control) ||
                               (qobject_cast<QComboBox*>(control) && control->parentWidget() &&
                                !qobject_cast<QComboBox*>(control->parentWidget()));
        // A combo box's own line edit is named through the combo box.
        if (!needsName || qobject_cast<QComboBox*>(control->parentWidget())) continue;
        if (!control->accessibleName().isEmpty() && !control->property(givenName).toBool())
            continue;
        const QString name = nameFor(control);
        if (name.isEmpty()) continue;
        control->setAccessibleName(name);
        control->setProperty(givenName, true);
    }
}

QLabel* noteLine(QWidget* parent, int y, int width) {
    auto* label = new QLabel(parent);
    label->setGeometry(0, y, width, 18);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(tahoma(12));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->hide();
    return label;
}

}  // namespace controls
