#include "ClockIndex.h"

#include <algorithm>
#include <stdexcept>

ClockIndex::ClockIndex(int keysPerRow) : width(keysPerRow) {
    if (keysPerRow < 1) throw std::logic_error("a row needs at least one key");
}

void ClockIndex::clear() {
    keys.clear();
    byText.clear();
}

bool ClockIndex::earlierKeyOfRow(int row, int slot, const QString& text) const {
    for (int s = 0; s < slot; ++s)
        if (keys.at(qsizetype(row) * width + s) == text) return true;
    return false;
}

void ClockIndex::link(int row, const QString& text) {
    if (text.isEmpty()) return;
    QList<int>& list = byText[text];
    // Rows are mostly appended in order, which keeps this at the end of the list.
    if (list.isEmpty() || list.last() < row) {
        list.append(row);
        return;
    }
    const auto at = std::lower_bound(list.begin(), list.end(), row);
    if (at == list.end() || *at != row) list.insert(at, row);
}

void ClockIndex::unlink(int row, const QString& text) {
    if (text.isEmpty()) return;
    const auto found = byText.find(text);
    if (found == byText.end()) return;
    QList<int>& list = found.value();
    const auto at = std::lower_bound(list.begin(), list.end(), row);
    if (at != list.end() && *at == row) list.erase(at);
    if (list.isEmpty()) byText.erase(found);
}

void ClockIndex::appendRow(std::initializer_list<QString> rowKeys) {
    if (static_cast<int>(rowKeys.size()) != width) throw std::logic_error("wrong number of keys");
    const int row = rowCount();
    for (const QString& k : rowKeys) keys.append(k);
    for (const QString& k : rowKeys) link(row, k);
}

void ClockIndex::setRow(int row, std::initializer_list<QString> rowKeys) {
    if (static_cast<int>(rowKeys.size()) != width) throw std::logic_error("wrong number of keys");
    if (row < 0 || row >= rowCount()) throw std::logic_error("row out of range");
    for (int s = 0; s < width; ++s) unlink(row, keys.at(qsizetype(row) * width + s));
    int s = 0;
    for (const QString& k : rowKeys) keys[qsizetype(row) * width + s++] = k;
    for (const QString& k : rowKeys) link(row, k);
}

void ClockIndex::removeRow(int row) {
    if (row < 0 || row >= rowCount()) throw std::logic_error("row out of range");
    for (int s = 0; s < width; ++s) {
        const QString& k = keys.at(qsizetype(row) * width + s);
        if (!earlierKeyOfRow(row, s, k)) unlink(row, k);
    }
    keys.remove(qsizetype(row) * width, width);
    for (QList<int>& list : byText)
        for (int& r : list)
            if (r > row) --r;
}
