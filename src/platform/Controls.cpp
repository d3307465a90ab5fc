#include "Controls.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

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

}  // namespace controls
