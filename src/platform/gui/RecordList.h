#pragma once

#include <QItemSelectionModel>
#include <QListView>

// A list box of a table's records, one line per record, over an item model. It keeps the few
// calls the windows make of a list box (the line count, the current row) and lays out as one
// line height for all, so that opening a list of many records costs what is on screen.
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
};
