#pragma once

#include <QItemSelectionModel>
#include <QListView>
#include <QPersistentModelIndex>

// A list box of a table's records, one line per record, over an item model. It keeps the few
// calls the windows make of a list box (the line count, the current row) and costs what is on
// screen: opening a list of a million records, or changing one of them, lays out nothing but one
// line's size.
//
// To the user, the keyboard and assistive technology it is the QListView it derives from, in the
// one way the windows use it: a list top to bottom, one line height for all (that of the last
// line, as QListView takes it), no wrapping, spacing, grid, hidden rows or dragging. QListView
// itself walks every row when it lays out, also with uniform item sizes, and again for the scroll
// bar and for each scrollTo; here every row's place is arithmetic on that one size. What the
// overrides compute is what QListView's list mode computes from its row tables, step by step, so
// keys, clicks, scrolling and painting land on the same rows and pixels; nothing of QListView's
// own layout ever runs (its row tables stay empty).
class RecordList : public QListView {
public:
    explicit RecordList(QWidget* parent = nullptr);

    int count() const;
    QString text(int row) const;
    // The current row, -1 for none.
    int currentRow() const;
    // The current row when it is also selected, else -1: the record a button acts on.
    int selectedRow() const;
    // Makes row current and selected (clearing any other selection); -1 clears both.
    void setCurrentRow(int row);
    QRect visualRowRect(int row) const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;
    void reset() override;
    void setRootIndex(const QModelIndex& index) override;

protected:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    void forgetLayout();
    void layOutNow() const;
    QRect layoutBounds() const;
    QSize lastLineSize(QStyleOptionViewItem option) const;
    QModelIndex rowIndex(int row) const;
    bool isEnabledIndex(const QModelIndex& index) const;
    // Where row lies in the contents, as laid out (not mirrored); an invalid rectangle for a row
    // not laid out.
    QRect itemRect(int row) const;
    QRect mirrored(const QRect& rect) const;
    QRect contentsRectOf(const QModelIndex& index) const;
    QRect toViewport(const QRect& rect) const;
    int rowNumber(const QModelIndex& index) const;
    int rowAtOrAbove(qint64 y) const;
    QList<QModelIndex> intersecting(const QRect& area, bool layOut = true) const;
    QModelIndex closest(const QRect& target, const QList<QModelIndex>& candidates) const;
    QItemSelection selectionIn(const QRect& rect) const;
    int scrollValueFor(const QModelIndex& index, const QRect& rect, ScrollHint hint) const;

    // The rows as last laid out; 0 also while a layout is pending after a change of rows.
    int rows = 0;
    // The rows of the last layout that had any: the vertical scroll bar's steps, as QListView
    // keeps them until its next layout of rows.
    int steps = 0;
    QSize line;      // every line's size
    QSize contents;  // kept over a layout without rows, as QListView keeps it
    QPersistentModelIndex hovered;
};
