#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <initializer_list>
#include <vector>

// Which rows of a table wait for a given clock text. Each row carries a fixed number of keys
// (the clock texts its due tests compare with; an empty key waits for nothing), and the table
// keeps the index in step with every change of its rows, so that the tick tests only the rows
// that can be due in its second instead of every row.
class ClockIndex {
public:
    explicit ClockIndex(int keysPerRow);

    // A loaded table of fewer rows has its index made where it is first needed rather than on a
    // worker: sooner done than handed over, and a small table's start never makes the workers.
    static constexpr int madeOnWorkerFrom = 500;

    int rowCount() const { return static_cast<int>(keyIds.size() / width); }

    void clear();
    // Adds a row after the last one; keys holds keysPerRow texts.
    void appendRow(std::initializer_list<QString> rowKeys);
    // Adds rows after the last one with their keys given as numbers (see numberOf), keysPerRow
    // numbers a row, row by row: for a table indexed whole, at once rather than row by row.
    void appendRows(const std::vector<int>& keyNumbers);
    // The number a key is kept under, -1 for an empty one: a caller that adds many rows of a few
    // distinct keys looks each up once.
    int numberOf(const QString& text) { return text.isEmpty() ? -1 : idOf(text); }
    // Gives row (0 <= row < rowCount) new keys.
    void setRow(int row, std::initializer_list<QString> rowKeys);
    // Row is gone: its keys go and every later row moves up by one.
    void removeRow(int row);

    // The rows with a key equal to text, ascending, each once. Empty for an empty text.
    QList<int> rows(const QString& text) const {
        const int id = idByText.value(text, -1);
        return id < 0 ? QList<int>() : rowsById.at(id);
    }

    // Every text some row has as a key, in no order: what the rows can be due at, read without
    // a look at any row.
    QList<QString> texts() const;

private:
    // The number of a non-empty text, given it on first sight.
    int idOf(const QString& text);
    void link(int row, int id);
    void linkRow(int row);
    void unlink(int row, int id);
    bool earlierKeyOfRow(int row, int slot, int id) const;

    int width;
    // The keys, rowCount * width, row by row, each as the number of its text (-1 for an empty
    // key): an int where a string would take six times the room, for a handful of distinct
    // texts shared by thousands of rows. A text keeps its number, also while no row has it.
    QList<int> keyIds;
    QHash<QString, int> idByText;
    QList<QList<int>> rowsById;  // by number, each sorted, without duplicates
};
