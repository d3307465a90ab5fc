#include "RecordList.h"

#include <QAbstractItemDelegate>
#include <QAccessible>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyleOption>
#include <QStylePainter>

#include <climits>

RecordList::RecordList(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int RecordList::count() const { return model() ? model()->rowCount() : 0; }

QString RecordList::text(int row) const {
    return model() ? model()->index(row, 0).data().toString() : QString();
}

int RecordList::currentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

int RecordList::selectedRow() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel() || !selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

void RecordList::setCurrentRow(int row) {
    if (!model() || !selectionModel()) return;
    if (row < 0 || row >= count()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

QRect RecordList::visualRowRect(int row) const {
    return model() ? visualRect(model()->index(row, 0)) : QRect();
}

// The layout

void RecordList::forgetLayout() {
    rows = 0;
    line = QSize();
}

void RecordList::layOutNow() const { const_cast<RecordList*>(this)->executeDelayedItemsLayout(); }

// The room the lines are measured for: the viewport as if both scroll bars that may show did.
QRect RecordList::layoutBounds() const {
    QRect bounds(QPoint(), maximumViewportSize());
    int frame = 0;
    if (style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents)) {
        QStyleOption option;
        option.initFrom(this);
        frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) * 2;
    }
    const int right =
        verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && verticalScrollBar()->isVisible() &&
                !style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr,
                                      verticalScrollBar())
            ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar()) + frame
            : 0;
    const int bottom =
        horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded
            ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, horizontalScrollBar()) +
                  frame
            : 0;
    bounds.adjust(0, 0, -right, -bottom);
    return bounds;
}

QSize RecordList::lastLineSize(QStyleOptionViewItem option) const {
    const int last = model() ? model()->rowCount(rootIndex()) - 1 : -1;
    const QModelIndex sample = rowIndex(last);
    const QAbstractItemDelegate* delegate = itemDelegateForIndex(sample);
    return delegate ? delegate->sizeHint(option, sample) : QSize();
}

void RecordList::doItemsLayout() {
    // Showing or hiding a scroll bar resizes the view, which must not lay out again meanwhile.
    const State before = state();
    setState(ExpandingState);
    forgetLayout();
    const QModelIndex root = rootIndex();
    if (model() && model()->columnCount(root) > 0) {
        // The viewport at its size for the scroll bars shown now (the margins are unchanged).
        setViewportMargins(viewportMargins());
        const int count = model()->rowCount(root);
        if (count > 0) {
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            option.rect = layoutBounds();
            line = lastLineSize(option);
            rows = count;
            steps = count;
            contents = QSize(line.width(), count * line.height());
        }
    }
    QAbstractItemView::doItemsLayout();
    setState(before);
}

void RecordList::updateGeometries() {
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();
    const QModelIndex root = rootIndex();
    if (geometry().isEmpty() || !model() || model()->rowCount(root) <= 0 ||
        model()->columnCount(root) <= 0) {
        across->setRange(0, 0);
        down->setRange(0, 0);
    } else {
        QSize step = line;
        if (!step.isValid()) {
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            step = lastLineSize(option);
        }
        // Either bar showing narrows the room of the other; with both left to show as needed, a
        // bar is shown only when the contents need it also with the other one shown.
        const bool bothAsNeeded = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
                                  horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
        const QSize room = contentsRect().marginsRemoved(viewportMargins()).size();

        across->setSingleStep(step.width());
        across->setPageStep(viewport()->width());
        const bool tallerThanRoom = contents.height() > room.height();
        const bool widerThanRoom = tallerThanRoom ? contents.width() > room.width() - down->width()
                                                  : contents.width() > room.width();
        if (bothAsNeeded && !widerThanRoom)
            across->setRange(0, 0);
        else
            across->setRange(0, contents.width() - viewport()->width());

        if (verticalScrollMode() == ScrollPerItem) {
            // A step is a line; a page is the lines that fit whole.
            if (steps > 0) {
                int page = 0;
                if (rows > 0) {
                    if (contents.height() <= viewport()->height())
                        page = rows + 1;
                    else if (line.height() > 0)
                        page = viewport()->height() / line.height();
                }
                down->setSingleStep(1);
                down->setPageStep(page);
                down->setRange(0, steps - page);
            } else {
                down->setRange(0, 0);
            }
        } else {
            down->setSingleStep(step.height());
            down->setPageStep(viewport()->height());
            const bool wider = contents.width() > room.width();
            const bool taller = wider ? contents.height() > room.height() - across->height()
                                      : contents.height() > room.height();
            if (bothAsNeeded && !taller)
                down->setRange(0, 0);
            else
                down->setRange(0, contents.height() - viewport()->height());
        }
    }
    QAbstractItemView::updateGeometries();
    // The scroll bars shown or hidden now, so that the viewport has its size at once.
    setViewportMargins(viewportMargins());
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        contents.setWidth(viewport()->width());
        across->setRange(0, 0);
    }
}

void RecordList::reset() {
    forgetLayout();
    QListView::reset();
}

void RecordList::setRootIndex(const QModelIndex& index) {
    QListView::setRootIndex(index);
    forgetLayout();
}

void RecordList::rowsInserted(const QModelIndex& parent, int start, int end) {
    forgetLayout();
    QListView::rowsInserted(parent, start, end);
}

void RecordList::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QListView::rowsAboutToBeRemoved(parent, start, end);
    forgetLayout();
}

// Geometry

QModelIndex RecordList::rowIndex(int row) const {
    return model() ? model()->index(row, modelColumn(), rootIndex()) : QModelIndex();
}

bool RecordList::isEnabledIndex(const QModelIndex& index) const {
    return model() && (model()->flags(index) & Qt::ItemIsEnabled);
}

QRect RecordList::itemRect(int row) const {
    if (rows <= 0 || row < 0 || row >= rows) return QRect(-1, -1, 0, 0);
    // A line is as wide as the viewport, or as itself where that is wider.
    return QRect(0, row * line.height(), qMax(line.width(), viewport()->width()), line.height());
}

QRect RecordList::mirrored(const QRect& rect) const {
    const int width = qMax(viewport()->width(), contents.width());
    return QRect(width - rect.x() - rect.width(), rect.y(), rect.width(), rect.height());
}

QRect RecordList::contentsRectOf(const QModelIndex& index) const {
    if (!index.isValid() || !model() || index.model() != model() || index.parent() != rootIndex() ||
        index.column() != modelColumn())
        return QRect();
    layOutNow();
    const QRect rect = itemRect(index.row());
    return isRightToLeft() ? mirrored(rect) : rect;
}

QRect RecordList::toViewport(const QRect& rect) const {
    if (!rect.isValid()) return rect;
    QRect result = rect;
    result.setLeft(0);
    result.setWidth(qMax(rect.width(), qMax(contents.width(), viewport()->width())));
    const int dx = -horizontalOffset();
    const int dy = -verticalOffset();
    return result.adjusted(dx, dy, dx, dy);
}

QRect RecordList::visualRect(const QModelIndex& index) const {
    return toViewport(contentsRectOf(index));
}

int RecordList::rowNumber(const QModelIndex& index) const {
    layOutNow();
    return index.isValid() && index.row() < rows ? index.row() : -1;
}

int RecordList::horizontalOffset() const {
    const QScrollBar* across = horizontalScrollBar();
    return isRightToLeft() ? across->maximum() - across->value() : across->value();
}

int RecordList::verticalOffset() const {
    const int value = verticalScrollBar()->value();
    if (verticalScrollMode() != ScrollPerItem || rows <= 0) return value;
    if (value < 0 || value > rows) return 0;
    return value * line.height();
}

// The last row whose top is at or above y (the first row when none is), as a binary search over
// the rows' tops finds it.
int RecordList::rowAtOrAbove(qint64 y) const {
    int start = 0;
    int end = rows - 1;
    int i = (start + end + 1) >> 1;
    while (end - start > 0) {
        if (qint64(i) * line.height() > y)
            end = i - 1;
        else
            start = i;
        i = (start + end + 1) >> 1;
    }
    return i;
}

// The rows whose lines meet area, in contents coordinates, top to bottom.
QList<QModelIndex> RecordList::intersecting(const QRect& area, bool layOut) const {
    if (layOut) layOutNow();
    QList<QModelIndex> found;
    const QRect a = isRightToLeft() ? mirrored(area.normalized()) : area.normalized();
    // Every line starts at x 0 and the lines end at the bottom of the last one.
    if (rows <= 0 || a.right() < 0 || a.left() == INT_MAX || qint64(rows) * line.height() < a.top())
        return found;
    for (int row = rowAtOrAbove(a.top()); row < rows && qint64(row) * line.height() <= a.bottom();
         ++row) {
        const QModelIndex index = rowIndex(row);
        if (index.isValid()) found.append(index);
    }
    return found;
}

QModelIndex RecordList::closest(const QRect& target, const QList<QModelIndex>& candidates) const {
    int shortest = INT_MAX;
    QModelIndex nearest;
    for (const QModelIndex& candidate : candidates) {
        if (!candidate.isValid()) continue;
        const QRect rect = itemRect(candidate.row());
        int distance = 0;
        // Where one's centre lies within the other's span, only the other axis counts.
        if ((target.center().x() >= rect.x() && target.center().x() < rect.right()) ||
            (rect.center().x() >= target.x() && rect.center().x() < target.right()))
            distance = qAbs(rect.center().y() - target.center().y());
        else if ((target.center().y() >= rect.y() && target.center().y() < rect.bottom()) ||
                 (rect.center().y() >= target.y() && rect.center().y() < target.bottom()))
            distance = qAbs(rect.center().x() - target.center().x());
        else
            distance = (rect.center() - target.center()).manhattanLength();
        if (distance < shortest) {
            shortest = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

QModelIndex RecordList::indexAt(const QPoint& point) const {
    const QRect at(point.x() + horizontalOffset(), point.y() + verticalOffset(), 1, 1);
    const QList<QModelIndex> found = intersecting(at);
    const QModelIndex index = found.isEmpty() ? QModelIndex() : found.last();
    if (index.isValid() && visualRect(index).contains(point)) return index;
    return QModelIndex();
}

// Scrolling

int RecordList::scrollValueFor(const QModelIndex& index, const QRect& rect, ScrollHint hint) const {
    const QRect area = viewport()->rect();
    const bool above = hint == EnsureVisible && rect.top() < area.top();
    const bool below = hint == EnsureVisible && rect.bottom() > area.bottom();
    const int row = rowNumber(index);
    int value = verticalScrollBar()->value();
    if (verticalScrollMode() != ScrollPerItem) {
        if (hint == PositionAtTop || above)
            value += rect.top();
        else if (hint == PositionAtBottom || below)
            value += qMin(rect.top(), rect.bottom() - area.height() + 1);
        else if (hint == PositionAtCenter)
            value += rect.top() - ((area.height() - rect.height()) / 2);
        return value;
    }
    value = steps > 0 ? qBound(0, value, rows) : 0;
    if (above)
        hint = PositionAtTop;
    else if (below)
        hint = PositionAtBottom;
    if (hint == EnsureVisible || row < 0) return value;
    // The lines that fit whole with row at the bottom, row among them.
    const int h = line.height();
    const int extent = rect.height();
    qint64 fitting = 1;
    if (h > 0)
        fitting += area.height() - extent >= h ? (area.height() - extent) / h : 0;
    else if (extent <= area.height())
        fitting = qint64(row) + 1;
    const int shown = int(qMin<qint64>(fitting, qint64(row) + 1));
    switch (hint) {
        case PositionAtTop:
            return row;
        case PositionAtBottom:
            return row - shown + 1;
        case PositionAtCenter:
            return row - shown / 2;
        default:
            return value;
    }
}

void RecordList::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.parent() != rootIndex() || index.column() != modelColumn()) return;
    const QRect rect = visualRect(index);
    if (!rect.isValid()) return;
    if (hint == EnsureVisible && viewport()->rect().contains(rect)) {
        viewport()->update(rect);
        return;
    }
    verticalScrollBar()->setValue(scrollValueFor(index, rect, hint));
}

void RecordList::scrollContentsBy(int dx, int dy) {
    // QListView's own scroll stops a pending scroll to a clicked line (the user scrolled
    // instead); with its row tables empty it moves nothing.
    QListView::scrollContentsBy(0, 0);
    if (rows <= 0) return;
    if (verticalScrollMode() == ScrollPerItem && dy != 0) {
        // The bar counts lines, the viewport moves by pixels.
        const int current = qBound(0, verticalScrollBar()->value(), steps);
        const int previous = qBound(0, current + dy, steps);
        dy = (previous - current) * line.height();
    }
    if (isRightToLeft()) dx = -dx;
    scrollDirtyRegion(dx, dy);
    viewport()->scroll(dx, dy);
}

// The keyboard, the mouse and the selection

QModelIndex RecordList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QAbstractItemModel* m = model();
    const int count = m ? m->rowCount(rootIndex()) : 0;
    const auto available = [&](int row) { return isEnabledIndex(rowIndex(row)); };
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        int row = 0;
        while (row < count && !available(row)) ++row;
        return row < count ? rowIndex(row) : QModelIndex();
    }
    if (action == MoveUp || action == MovePrevious) {
        int row = current.row() - 1;
        while (row >= 0 && !available(row)) --row;
        return row >= 0 ? rowIndex(row) : current;
    }
    if (action == MoveDown || action == MoveNext) {
        int row = current.row() + 1;
        while (row < count && !available(row)) ++row;
        return row < count ? rowIndex(row) : current;
    }

    const QRect initial = contentsRectOf(current);
    QRect rect = initial;
    if (rect.isEmpty()) return rowIndex(0);
    const auto others = [&](const QRect& area) {
        QList<QModelIndex> found = intersecting(area);
        found.removeIf(
            [&](const QModelIndex& index) { return !isEnabledIndex(index) || index == current; });
        return found;
    };
    QList<QModelIndex> found;
    const int page = viewport()->height();
    switch (action) {
        case MoveLeft:
            while (found.isEmpty()) {
                rect.translate(-rect.width(), 0);
                if (rect.right() <= 0) return current;
                if (rect.left() < 0) rect.setLeft(0);
                found = others(rect);
            }
            return closest(initial, found);
        case MoveRight:
            while (found.isEmpty()) {
                rect.translate(rect.width(), 0);
                if (rect.left() >= contents.width()) return current;
                if (rect.right() > contents.width()) rect.setRight(contents.width());
                found = others(rect);
            }
            return closest(initial, found);
        case MovePageUp: {
            if (rect.height() >= page) return moveCursor(MoveUp, modifiers);
            // A page up from the line, then down pixel by pixel to the first line that lies a
            // page or less above it.
            rect.moveTop(rect.top() - page + 1);
            if (rect.top() < rect.height()) {
                rect.setTop(0);
                rect.setBottom(1);
            }
            QModelIndex target = current;
            while (found.isEmpty() ||
                   contentsRectOf(target).top() <= contentsRectOf(current).bottom() - page ||
                   rect.top() <= 0) {
                rect.translate(0, 1);
                if (rect.bottom() <= 0) return current;
                found = intersecting(rect);
                target = closest(initial, found);
            }
            return target;
        }
        case MovePageDown: {
            if (rect.height() >= page) return moveCursor(MoveDown, modifiers);
            rect.moveTop(rect.top() + page - 1);
            if (rect.bottom() > contents.height() - rect.height()) {
                rect.setTop(contents.height() - 1);
                rect.setBottom(contents.height());
            }
            QModelIndex target = current;
            while (found.isEmpty() ||
                   contentsRectOf(target).bottom() >= page + contentsRectOf(current).top() ||
                   rect.bottom() > contents.height()) {
                rect.translate(0, -1);
                if (rect.top() >= contents.height()) return current;
                found = intersecting(rect);
                target = closest(initial, found);
            }
            return target;
        }
        case MoveHome:
            return rowIndex(0);
        case MoveEnd:
            return rowIndex(rows - 1);
        default:
            return current;
    }
}

QItemSelection RecordList::selectionIn(const QRect& rect) const {
    QItemSelection selection;
    QModelIndex top;
    QModelIndex bottom;
    for (const QModelIndex& index : intersecting(rect)) {
        if (!top.isValid() && !bottom.isValid()) {
            top = bottom = index;
        } else if (index.row() == top.row() - 1) {
            top = index;
        } else if (index.row() == bottom.row() + 1) {
            bottom = index;
        } else {
            selection.select(top, bottom);
            top = bottom = index;
        }
    }
    if (top.isValid() && bottom.isValid())
        selection.select(top, bottom);
    else if (top.isValid())
        selection.select(top, top);
    else if (bottom.isValid())
        selection.select(bottom, bottom);
    return selection;
}

void RecordList::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel()) return;
    const int dx = horizontalOffset();
    const int dy = verticalOffset();
    QItemSelection selection;
    if (rect.width() == 1 && rect.height() == 1) {
        // A press selects the line under it.
        const QList<QModelIndex> found = intersecting(rect.translated(dx, dy));
        const QModelIndex index = found.isEmpty() ? QModelIndex() : found.last();
        if (index.isValid() && isEnabledIndex(index)) selection.select(index, index);
    } else if (state() == DragSelectingState) {
        selection = selectionIn(rect.translated(dx, dy));
    } else {
        // From the line at one corner to the line at the other.
        const auto lineAt = [&](int x, int y) {
            const QList<QModelIndex> found = intersecting(QRect(x + dx, y + dy, 1, 1));
            return found.isEmpty() ? QModelIndex() : found.last();
        };
        const QModelIndex first = lineAt(rect.left(), rect.top());
        const QModelIndex last = lineAt(rect.right(), rect.bottom());
        if (first.isValid() && last.isValid() && isEnabledIndex(first) && isEnabledIndex(last)) {
            QRect top = contentsRectOf(first);
            QRect bottom = contentsRectOf(last);
            // Every line starts at the same x, so the two ends and the lines between make one
            // span.
            if (top.bottom() < bottom.top())
                top.setBottom(bottom.top() - 1);
            else
                bottom.setBottom(top.top() - 1);
            selection.merge(selectionIn(top), QItemSelectionModel::Select);
            selection.merge(selectionIn(bottom), QItemSelectionModel::Select);
        }
    }
    selectionModel()->select(selection, command);
}

QRegion RecordList::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const QRect area = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid()) continue;
        const QModelIndex parent = range.topLeft().parent();
        if (parent != rootIndex()) continue;
        const QRect rect(
            visualRect(model()->index(range.top(), modelColumn(), parent)).topLeft(),
            visualRect(model()->index(range.bottom(), modelColumn(), parent)).bottomRight());
        if (area.intersects(rect)) region += rect;
    }
    return region;
}

bool RecordList::viewportEvent(QEvent* event) {
    // The line under the mouse, as the view marks it.
    switch (event->type()) {
        case QEvent::HoverMove:
        case QEvent::HoverEnter:
            hovered = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
            break;
        case QEvent::HoverLeave:
            hovered = QPersistentModelIndex();
            break;
        default:
            break;
    }
    return QListView::viewportEvent(event);
}

void RecordList::paintEvent(QPaintEvent* event) {
    if (!itemDelegate()) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QStylePainter painter(viewport());
    const QList<QModelIndex> shown =
        intersecting(event->rect().translated(horizontalOffset(), verticalOffset()), false);
    const QModelIndex current = currentIndex();
    const QModelIndex hover = hovered;
    const QItemSelectionModel* selections = selectionModel();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const bool alternate = alternatingRowColors();
    const QStyle::State viewStyleState = option.state;
    const State viewState = state();
    const bool enabled = (viewStyleState & QStyle::State_Enabled) != 0;
    const int widest = qMax(viewport()->width(), contents.width());
    bool alternateBase = false;
    int previousRow = -2;
    for (const QModelIndex& index : shown) {
        option.rect = visualRect(index);
        option.rect.setWidth(qMin(widest, option.rect.width()));
        option.state = viewStyleState;
        if (selections && selections->isSelected(index)) option.state |= QStyle::State_Selected;
        if (enabled) {
            QPalette::ColorGroup group = QPalette::Normal;
            if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
                option.state &= ~QStyle::State_Enabled;
                group = QPalette::Disabled;
            }
            option.palette.setCurrentColorGroup(group);
        }
        if (focus && current == index) {
            option.state |= QStyle::State_HasFocus;
            if (viewState == EditingState) option.state |= QStyle::State_Editing;
        }
        option.state.setFlag(QStyle::State_MouseOver, index == hover);
        if (alternate) {
            const int row = index.row();
            if (row != previousRow + 1) alternateBase = (row & 1) != 0;
            option.features.setFlag(QStyleOptionViewItem::Alternate, alternateBase);
            // The row's background; the delegate paints the rest.
            const QStyle::State stateBefore = option.state;
            option.state &= ~QStyle::State_Selected;
            painter.drawPrimitive(QStyle::PE_PanelItemViewRow, option);
            option.state = stateBefore;
            alternateBase = !alternateBase;
            previousRow = row;
        }
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

// What assistive technology hears of the current line and the selection.

void RecordList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(rowNumber(current));
        QAccessible::updateAccessibility(&event);
    }
}

void RecordList::selectionChanged(const QItemSelection& selected,
                                  const QItemSelection& deselected) {
    if (QAccessible::isActive()) {
        const QModelIndex added = selected.indexes().value(0);
        if (added.isValid()) {
            QAccessibleEvent event(this, QAccessible::SelectionAdd);
            event.setChild(rowNumber(added));
            QAccessible::updateAccessibility(&event);
        }
        const QModelIndex removed = deselected.indexes().value(0);
        if (removed.isValid()) {
            QAccessibleEvent event(this, QAccessible::SelectionRemove);
            event.setChild(rowNumber(removed));
            QAccessible::updateAccessibility(&event);
        }
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}
