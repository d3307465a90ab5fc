#include "ClockIndex.h"

#include <algorithm>
#include <stdexcept>

ClockIndex::ClockIndex(int keysPerRow) : width(keysPerRow) {
    if (keysPerRow < 1) throw std::logic_error("a row needs at least one key");
}

void ClockIndex::clear() {
    keyIds.clear();
    idByText.clear();
    rowsById.clear();
}

int ClockIndex::idOf(const QString& text) {
    const auto found = idByText.constFind(text);
    if (found != idByText.cend()) return found.value();
    const int id = static_cast<int>(rowsById.size());
    idByText.insert(text, id);
    rowsById.append(QList<int>());
    return id;
}

bool ClockIndex::earlierKeyOfRow(int row, int slot, int id) const {
    for (int s = 0; s < slot; ++s)
        if (keyIds.at(qsizetype(row) * width + s) == id) return true;
    return false;
}

void ClockIndex::link(int row, int id) {
    if (id < 0) return;
    QList<int>& list = rowsById[id];
    // Rows are mostly appended in order, which keeps this at the end of the list.
    if (list.isEmpty() || list.last() < row) {
        list.append(row);
        return;
    }
    const auto at = std::lower_bound(list.begin(), list.end(), row);
    if (at == list.end() || *at != row) list.insert(at, row);
}

void ClockIndex::linkRow(int row) {
    for (int s = 0; s < width; ++s) link(row, keyIds.at(qsizetype(row) * width + s));
}

void ClockIndex::unlink(int row, int id) {
    if (id < 0) return;
    QList<int>& list = rowsById[id];
    const auto at = std::lower_bound(list.begin(), list.end(), row);
    if (at != list.end() && *at == row) list.erase(at);
}

void ClockIndex::appendRow(std::initializer_list<QString> rowKeys) {
    if (static_cast<int>(rowKeys.size()) != width) throw std::logic_error("wrong number of keys");
    const int row = rowCount();
    for (const QString& k : rowKeys) keyIds.append(numberOf(k));
    linkRow(row);
}

void ClockIndex::appendRows(const std::vector<int>& keyNumbers) {
    if (keyNumbers.size() % std::size_t(width) != 0) throw std::logic_error("wrong number of keys");
    const int first = rowCount();
    const int rows = static_cast<int>(keyNumbers.size() / std::size_t(width));
    // A row's key that an earlier key of the same row already has lists the row only once.
    const auto listed = [&](int r, int s) {
        const int id = keyNumbers[std::size_t(r) * width + s];
        for (int e = 0; e < s; ++e)
            if (keyNumbers[std::size_t(r) * width + e] == id) return -1;
        return id;
    };
    std::vector<qsizetype> added(std::size_t(rowsById.size()));
    for (const int id : keyNumbers) {
        if (id < -1 || id >= rowsById.size()) throw std::logic_error("unknown key number");
    }
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < width; ++s)
            if (const int id = listed(r, s); id >= 0) ++added[std::size_t(id)];
    // Each list grows once, and the rows, all after the rows it has, are written in order.
    std::vector<int*> next(added.size());
    for (std::size_t id = 0; id < added.size(); ++id) {
        QList<int>& list = rowsById[qsizetype(id)];
        const qsizetype had = list.size();
        list.resize(had + added[id]);
        next[id] = list.data() + had;
    }
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < width; ++s)
            if (const int id = listed(r, s); id >= 0) *next[std::size_t(id)]++ = first + r;
    keyIds.append(QList<int>(keyNumbers.begin(), keyNumbers.end()));
}

void ClockIndex::setRow(int row, std::initializer_list<QString> rowKeys) {
    if (static_cast<int>(rowKeys.size()) != width) throw std::logic_error("wrong number of keys");
    if (row < 0 || row >= rowCount()) throw std::logic_error("row out of range");
    const qsizetype first = qsizetype(row) * width;
    for (int s = 0; s < width; ++s) unlink(row, keyIds.at(first + s));
    int s = 0;
    for (const QString& k : rowKeys) keyIds[first + s++] = numberOf(k);
    linkRow(row);
}

void ClockIndex::removeRow(int row) {
    if (row < 0 || row >= rowCount()) throw std::logic_error("row out of range");
    const qsizetype first = qsizetype(row) * width;
    for (int s = 0; s < width; ++s) {
        const int id = keyIds.at(first + s);
        if (!earlierKeyOfRow(row, s, id)) unlink(row, id);
    }
    keyIds.remove(first, width);
    for (QList<int>& list : rowsById)
        for (int& r : list)
            if (r > row) --r;
}

QList<QString> ClockIndex::texts() const {
    QList<QString> out;
    for (auto it = idByText.cbegin(); it != idByText.cend(); ++it)
        if (!rowsById.at(it.value()).isEmpty()) out.append(it.key());
    return out;
}
