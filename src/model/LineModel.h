#pragma once

#include <QAbstractListModel>

#include <functional>

// The lines of a list window as an item model over a table: a line is made when the view asks for
// it, so a list of a million records costs what it shows, not a million items.
class LineModel : public QAbstractListModel {
public:
    LineModel(std::function<int()> count, std::function<QString(int row)> line,
              QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The table changed as a whole: the view forgets its lines, its current row and its selection.
    void reset();

private:
    std::function<int()> count;
    std::function<QString(int)> line;
    int rows = 0;  // as the view last learnt it: a table emptied behind its back is no crash
};
