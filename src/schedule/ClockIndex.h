#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <initializer_list>

// Which rows of a table wait for a given clock text. Each row carries a fixed number of keys
// (the clock texts its due tests compare with; an empty key waits for nothing), and the table
// keeps the index in step with every change of its rows, so that the tick tests only the rows
// that can be due in its second instead of every row.
class ClockIndex {
public:
    explicit ClockIndex(int keysPerRow);

    int rowCount() const { return static_cast<int>(keys.size() / width); }

    void clear();
    // Adds a row after the last one; keys holds keysPerRow texts.
    void appendRow(std::initializer_list<QString> rowKeys);
    // Gives row (0 <= row < rowCount) new keys.
    void setRow(int row, std::initializer_list<QString> rowKeys);
    // Row is gone: its keys go and every later row moves up by one.
    void removeRow(int row);

    // The rows with a key equal to text, ascending, each once. Empty for an empty text.
    QList<int> rows(const QString& text) const { return byText.value(text); }

private:
    void link(int row, const QString& text);
    void unlink(int row, const QString& text);
    bool earlierKeyOfRow(int row, int slot, const QString& text) const;

    int width;
    QList<QString> keys;                // rowCount * width, row by row
    QHash<QString, QList<int>> byText;  // each list sorted, without duplicates
};
