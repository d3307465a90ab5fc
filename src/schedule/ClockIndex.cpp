#include "ClockIndex.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

std::vector<std::vector<int>>::iterator ClockIndex::Places::runOf(int place) {
    // The first run whose last place is not below place (the last run for one after them all).
    auto run = std::lower_bound(runs.begin(), runs.end(), place,
                                [](const std::vector<int>& r, int p) { return r.back() < p; });
    return run == runs.end() && !runs.empty() ? run - 1 : run;
}

void ClockIndex::Places::append(int place) {
    if (runs.empty() || runs.back().size() >= runLength) runs.emplace_back();
    runs.back().push_back(place);
    ++total;
}

void ClockIndex::Places::insert(int place) {
    if (runs.empty() || runs.back().back() < place) return append(place);
    const auto run = runOf(place);
    const auto at = std::lower_bound(run->begin(), run->end(), place);
    if (at != run->end() && *at == place) return;
    run->insert(at, place);
    ++total;
    if (run->size() <= 2 * runLength) return;
    // A full run splits in two, so that none grows past a few thousand places.
    std::vector<int> second(run->begin() + std::ptrdiff_t(runLength), run->end());
    run->resize(runLength);
    runs.insert(run + 1, std::move(second));
}

void ClockIndex::Places::erase(int place) {
    if (runs.empty()) return;
    const auto run = runOf(place);
    const auto at = std::lower_bound(run->begin(), run->end(), place);
    if (at == run->end() || *at != place) return;
    run->erase(at);
    --total;
    if (run->empty()) {
        runs.erase(run);
        return;
    }
    // A short run joins the next one where both fit in one, so that the runs stay long.
    const auto next = run + 1;
    if (next != runs.end() && run->size() < runLength / 4 &&
        run->size() + next->size() <= runLength) {
        next->insert(next->begin(), run->begin(), run->end());
        runs.erase(run);
    }
}

ClockIndex::ClockIndex(int keysPerRow) : width(keysPerRow) {
    if (keysPerRow < 1) throw std::logic_error("a row needs at least one key");
}

void ClockIndex::clear() {
    keyIds.clear();
    idByText.clear();
    placesById.clear();
    placeCount = 0;
    rowTotal = 0;
    held.clear();
    heldBefore.clear();
}

int ClockIndex::idOf(const QString& text) {
    const auto found = idByText.constFind(text);
    if (found != idByText.cend()) return found.value();
    const int id = static_cast<int>(placesById.size());
    idByText.insert(text, id);
    placesById.emplace_back();
    return id;
}

int ClockIndex::addPlace() {
    const int place = placeCount++;
    if (place % 64 == 0) held.push_back(0);
    if (place % (wordsPerGroup * 64) == 0) heldBefore.push_back(rowTotal);
    held[std::size_t(place) / 64] |= std::uint64_t(1) << (place % 64);
    ++rowTotal;
    return place;
}

int ClockIndex::rowAt(int place) const {
    // With no row deleted since the index was made, each row is at its own number.
    if (placeCount == rowTotal) return place;
    const std::size_t word = std::size_t(place) / 64;
    int row = heldBefore[std::size_t(place) >> groupShift];
    for (std::size_t w = word & ~std::size_t(wordsPerGroup - 1); w < word; ++w)
        row += std::popcount(held[w]);
    return row + std::popcount(held[word] & ((std::uint64_t(1) << (place % 64)) - 1));
}

int ClockIndex::placeOf(int row) const {
    if (placeCount == rowTotal) return row;
    // The last group with fewer rows before it than row, then the word, then the bit.
    const auto group = std::upper_bound(heldBefore.begin(), heldBefore.end(), row) - 1;
    int left = row - *group;
    std::size_t w = std::size_t(group - heldBefore.begin()) * wordsPerGroup;
    for (;; ++w) {
        const int here = std::popcount(held[w]);
        if (left < here) break;
        left -= here;
    }
    std::uint64_t bits = held[w];
    for (; left > 0; --left) bits &= bits - 1;
    return int(w * 64) + std::countr_zero(bits);
}

bool ClockIndex::earlierKeyOfPlace(int place, int slot, int id) const {
    for (int s = 0; s < slot; ++s)
        if (keyIds.at(qsizetype(place) * width + s) == id) return true;
    return false;
}

void ClockIndex::link(int place, int id) {
    if (id >= 0) placesById[std::size_t(id)].insert(place);
}

void ClockIndex::linkPlace(int place) {
    for (int s = 0; s < width; ++s) link(place, keyIds.at(qsizetype(place) * width + s));
}

void ClockIndex::unlink(int place, int id) {
    if (id >= 0) placesById[std::size_t(id)].erase(place);
}

void ClockIndex::appendRow(std::initializer_list<QString> rowKeys) {
    if (static_cast<int>(rowKeys.size()) != width) throw std::logic_error("wrong number of keys");
    const int place = addPlace();
    for (const QString& k : rowKeys) keyIds.append(numberOf(k));
    linkPlace(place);
}

void ClockIndex::appendRows(const std::vector<int>& keyNumbers) {
    if (keyNumbers.size() % std::size_t(width) != 0) throw std::logic_error("wrong number of keys");
    for (const int id : keyNumbers) {
        if (id < -1 || id >= qsizetype(placesById.size()))
            throw std::logic_error("unknown key number");
    }
    const int rows = static_cast<int>(keyNumbers.size() / std::size_t(width));
    keyIds.reserve(keyIds.size() + qsizetype(keyNumbers.size()));
    for (int r = 0; r < rows; ++r) {
        const int place = addPlace();
        for (int s = 0; s < width; ++s) {
            const int id = keyNumbers[std::size_t(r) * width + s];
            keyIds.append(id);
            // A row's key that an earlier key of the same row already has lists the row once.
            if (id >= 0 && !earlierKeyOfPlace(place, s, id))
                placesById[std::size_t(id)].append(place);
        }
    }
}

void ClockIndex::setRow(int row, std::initializer_list<QString> rowKeys) {
    if (static_cast<int>(rowKeys.size()) != width) throw std::logic_error("wrong number of keys");
    if (row < 0 || row >= rowCount()) throw std::logic_error("row out of range");
    const int place = placeOf(row);
    const qsizetype first = qsizetype(place) * width;
    for (int s = 0; s < width; ++s) unlink(place, keyIds.at(first + s));
    int s = 0;
    for (const QString& k : rowKeys) keyIds[first + s++] = numberOf(k);
    linkPlace(place);
}

void ClockIndex::removeRow(int row) {
    if (row < 0 || row >= rowCount()) throw std::logic_error("row out of range");
    const int place = placeOf(row);
    const qsizetype first = qsizetype(place) * width;
    for (int s = 0; s < width; ++s) {
        const int id = keyIds.at(first + s);
        if (!earlierKeyOfPlace(place, s, id)) unlink(place, id);
    }
    --rowTotal;
    if (place == placeCount - 1) {
        // The last place is given up; the ones before it that no longer hold rows stay as they
        // are, so that no delete has to walk them.
        --placeCount;
        keyIds.resize(qsizetype(placeCount) * width);
        held[std::size_t(place) / 64] &= ~(std::uint64_t(1) << (place % 64));
        if (placeCount % 64 == 0) held.pop_back();
        if (placeCount % (wordsPerGroup * 64) == 0) heldBefore.pop_back();
        return;
    }
    for (int s = 0; s < width; ++s) keyIds[first + s] = -1;
    held[std::size_t(place) / 64] &= ~(std::uint64_t(1) << (place % 64));
    for (std::size_t g = (std::size_t(place) >> groupShift) + 1; g < heldBefore.size(); ++g)
        --heldBefore[g];
}

QList<int> ClockIndex::rows(const QString& text) const {
    const int id = idByText.value(text, -1);
    if (id < 0) return {};
    const Places& places = placesById[std::size_t(id)];
    QList<int> out;
    out.reserve(places.size());
    places.forEach([&](int place) { out.append(rowAt(place)); });
    return out;
}

QList<QString> ClockIndex::texts() const {
    QList<QString> out;
    for (auto it = idByText.cbegin(); it != idByText.cend(); ++it)
        if (!placesById[std::size_t(it.value())].isEmpty()) out.append(it.key());
    return out;
}
