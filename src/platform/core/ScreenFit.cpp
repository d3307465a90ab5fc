#include "ScreenFit.h"

#include <algorithm>

namespace screenfit {

Fit fitOnScreen(QSize client, QMargins frame, const QRect& available) {
    const int roomWidth = available.width() - frame.left() - frame.right();
    const int roomHeight = available.height() - frame.top() - frame.bottom();
    if (client.width() <= roomWidth && client.height() <= roomHeight) return {client, false};
    return {QSize(std::max(1, std::min(client.width(), roomWidth)),
                  std::max(1, std::min(client.height(), roomHeight))),
            true};
}

}  // namespace screenfit
