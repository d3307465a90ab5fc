#include "Controls.h"

#include "ColumnText.h"
#include "TimeFormat.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>

#include <algorithm>

namespace controls {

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
    constexpr int lengths[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int count = month >= 0 && month < 12 ? lengths[month] : 31;
    int remembered = days->currentIndex();
    QStringList items;
    for (int d = 1; d <= count; ++d) items.append(QString::number(d));
    days->clear();
    days->addItems(items);
    if (remembered >= count) remembered = count - 1;
    days->setCurrentIndex(remembered);
}

}  // namespace controls
