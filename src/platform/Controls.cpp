#include "Controls.h"

#include "ColumnText.h"
#include "TimeFormat.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>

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
    for (int stretch = 100; stretch >= 70; stretch -= 2) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(caption) <= room) break;
    }
    button->setFont(font);
}

void setFittedText(QLabel* label, const QString& text, int largest, int smallest) {
    QFont font = label->font();
    const QRect room = label->contentsRect();
    for (int pixels = largest; pixels >= smallest; --pixels) {
        font.setPixelSize(pixels);
        // A word too long for a line overflows the width rather than being broken, so the width
        // is checked as well as the height.
        const QRect needed =
            QFontMetrics(font).boundingRect(room, Qt::TextWordWrap | label->alignment(), text);
        if (needed.width() <= room.width() && needed.height() <= room.height()) break;
    }
    label->setFont(font);
    label->setText(text);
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
