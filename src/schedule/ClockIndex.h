#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

// Which rows of a table wait for a given clock text. Each row carries a fixed number of keys
// (the clock texts its due tests compare with; an empty key waits for nothing), and the table
// keeps the index in step with every change of its rows, so that the tick tests only the rows
// that can be due in its second instead of every row.
//
// A row is kept under a place of its own that a delete of another row does not move: the lists of
// each text hold places, and a row's number is the count of the places before its own that still
// hold rows, worked out when a list is read. A delete thus costs the same in a million rows as in
// a thousand: it frees one place and touches no other row's.
class ClockIndex {
public:
    explicit ClockIndex(int keysPerRow);

    // A loaded table of fewer rows has its index made where it is first needed rather than on a
    // worker: sooner done than handed over, and a small table's start never makes the workers.
    static constexpr int madeOnWorkerFrom = 500;

    int rowCount() const { return rowTotal; }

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
    QList<int> rows(const QString& text) const;

    // Every text some row has as a key, in no order: what the rows can be due at, read without
    // a look at any row.
    QList<QString> texts() const;

    // The places of one text's rows, ascending, in runs of up to a few thousand: a place taken
    // or given in the middle moves one run, not the whole list.
    class Places {
    public:
        static constexpr std::size_t runLength = 1024;
        bool isEmpty() const { return total == 0; }
        qsizetype size() const { return total; }
        void insert(int place);
        void erase(int place);
        // A place after every one the list has.
        void append(int place);
        template <typename F>
        void forEach(F&& f) const {
            for (const std::vector<int>& run : runs)
                for (const int place : run) f(place);
        }

    private:
        std::vector<std::vector<int>>::iterator runOf(int place);
        std::vector<std::vector<int>> runs;  // each sorted and not empty, one after another
        qsizetype total = 0;
    };

private:
    // The number of a non-empty text, given it on first sight.
    int idOf(const QString& text);
    void link(int place, int id);
    void linkPlace(int place);
    void unlink(int place, int id);
    bool earlierKeyOfPlace(int place, int slot, int id) const;
    // A place more, after the others, holding a row.
    int addPlace();
    // The row at place (a place that holds one), and the place of a row.
    int rowAt(int place) const;
    int placeOf(int row) const;

    int width;
    // The keys, placeCount * width, place by place, each as the number of its text (-1 for an
    // empty key and for a place whose row is gone): an int where a string would take six times
    // the room, for a handful of distinct texts shared by thousands of rows. A text keeps its
    // number, also while no row has it.
    QList<int> keyIds;
    QHash<QString, int> idByText;
    std::vector<Places> placesById;  // by number
    int placeCount = 0;
    int rowTotal = 0;
    // A bit per place, set while it holds a row, and for each group of 1,024 places the rows held
    // before it: a row's number is a count of bits, with no list to renumber on a delete.
    static constexpr int groupShift = 10;
    static constexpr int wordsPerGroup = (1 << groupShift) / 64;
    std::vector<std::uint64_t> held;
    std::vector<int> heldBefore;
};
