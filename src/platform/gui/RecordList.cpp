#include "RecordList.h"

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
