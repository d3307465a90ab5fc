#include "LineModel.h"

LineModel::LineModel(std::function<int()> count, std::function<QString(int row)> line,
                     QObject* parent)
    : QAbstractListModel(parent), count(std::move(count)), line(std::move(line)) {
    rows = this->count();
}

int LineModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows; }

QVariant LineModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows || role != Qt::DisplayRole) return {};
    // A row the table no longer has shows empty until the next reset.
    if (index.row() >= count()) return QString();
    return line(index.row());
}

void LineModel::reset() {
    beginResetModel();
    rows = count();
    endResetModel();
}
