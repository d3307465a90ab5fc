#include "platform/core/Column.h"

#include "platform/core/Cp1250.h"

#include <algorithm>
#include <stdexcept>

Column::Column(const QStringList& lines) {
    reserve(lines.size());
    for (const QString& line : lines) append(line);
}

QString Column::value(qsizetype i, const QString& fallback) const {
    return i >= 0 && i < size() ? at(i) : fallback;
}

std::uint32_t Column::newId(const QString& text) {
    std::uint32_t id;
    if (!unused.empty()) {
        id = unused.back();
        unused.pop_back();
        texts[id] = text;
        uses[id] = 1;
    } else {
        if (texts.size() >= qsizetype(UINT32_MAX)) throw std::length_error("column too long");
        id = static_cast<std::uint32_t>(texts.size());
        texts.append(text);
        uses.push_back(1);
    }
    return id;
}

void Column::prepareChange() {
    sizeTexts();
    if (uses.size() < std::size_t(texts.size())) {
        uses.assign(std::size_t(texts.size()), 0);
        for (std::size_t i = 0; i < ids.size(); ++i) ++uses[ids[i]];
        // The texts of lines taken out before the count are free for new ones.
        for (std::uint32_t id = std::uint32_t(uses.size()); id-- > 0;) {
            if (uses[id] > 0) continue;
            forgetUndecoded(id);
            texts[id] = QString();
            unused.push_back(id);
        }
    }
}

std::uint32_t Column::take(const QString& given) {
    // A copy: the text may be one of this column's own, which adding a text can move.
    const QString text = given;
    prepareChange();
    shareLoaded();
    if (text.size() <= maxSharedLength) {
        const auto found = shared.constFind(text);
        if (found != shared.cend()) {
            ++uses[found.value()];
            return found.value();
        }
    }
    const std::uint32_t id = newId(text);
    share(text, id);
    return id;
}

void Column::share(const QString& text, std::uint32_t id) {
    if (text.size() <= maxSharedLength && shared.size() < maxShared && !shared.contains(text))
        shared.insert(text, id);
}

void Column::shareLoaded() {
    if (loadedShared) return;
    loadedShared = true;
    for (std::uint32_t id = 0; id < std::uint32_t(texts.size()) && shared.size() < maxShared;
         ++id) {
        if (uses[id] == 0 || textSize(id) > maxSharedLength) continue;
        if (id < raw.size() && raw[id].isPending()) decode(id);
        share(texts.at(id), id);
    }
}

void Column::release(std::uint32_t id) {
    prepareChange();
    if (--uses[id] > 0) return;
    if (id < raw.size() && raw[id].isPending()) {
        // Never shared.
        forgetUndecoded(id);
    } else if (texts.at(id).size() <= maxSharedLength) {
        const auto found = shared.constFind(texts.at(id));
        if (found != shared.cend() && found.value() == id) shared.erase(found);
    }
    texts[id] = QString();
    unused.push_back(id);
}

Column Column::fromPieces(const QByteArray& file, std::vector<Piece>&& pieces) {
    Column column;
    std::size_t lines = 0, numbers = 0;
    for (const Piece& piece : pieces) {
        lines += piece.ids.size();
        numbers += piece.spans.size();
    }
    if (numbers >= UINT32_MAX) throw std::length_error("column too long");
    column.ids.reserve(lines, static_cast<std::uint32_t>(numbers));
    if (pieces.size() == 1) {
        column.raw = std::move(pieces.front().spans);
    } else {
        column.raw.reserve(numbers);
    }
    std::uint32_t next = 0;
    for (Piece& piece : pieces) {
        column.ids.append(piece.ids, next);
        // Each piece's own numbers go as soon as they are taken in, so that a file's lines are
        // not held twice over at their widest.
        std::vector<std::uint32_t>().swap(piece.ids);
        if (pieces.size() > 1)
            column.raw.insert(column.raw.end(), piece.spans.begin(), piece.spans.end());
        next += static_cast<std::uint32_t>(piece.spans.size());
    }
    std::uint32_t first = 0;
    for (Piece& piece : pieces) {
        if (!piece.decoded.empty()) column.sizeTexts();
        for (auto& [id, text] : piece.decoded) column.texts[first + id] = std::move(text);
        first += static_cast<std::uint32_t>(piece.spans.size());
    }
    qsizetype undecodedBytes = 0;
    for (const Span& span : column.raw) {
        if (!span.isPending()) continue;
        ++column.pending;
        undecodedBytes += span.size;
    }
    if (column.pending > 0) column.file = file;
    // The pieces' shared texts are shared afresh at the first change.
    column.loadedShared = numbers == 0;
    if (2 * undecodedBytes < file.size()) column.decodeAll();
    return column;
}

std::optional<QByteArrayView> Column::undecoded(std::uint32_t id) const {
    if (id >= raw.size() || !raw[id].isPending()) return std::nullopt;
    return QByteArrayView(file.constData() + raw[id].at, raw[id].size);
}

qsizetype Column::textSize(std::uint32_t id) const {
    if (id < raw.size() && raw[id].isPending()) return raw[id].size;
    return texts.at(id).size();
}

void Column::decode(std::uint32_t id) const {
    sizeTexts();
    texts[id] = cp1250::decode(*undecoded(id));
    raw[id].size = Span::decoded;
    if (--pending == 0) file.clear();
}

void Column::decodeAll() const {
    for (std::uint32_t id = 0; id < raw.size() && pending > 0; ++id)
        if (raw[id].isPending()) decode(id);
}

void Column::forgetUndecoded(std::uint32_t id) {
    if (id >= raw.size() || !raw[id].isPending()) return;
    raw[id].size = Span::decoded;
    if (--pending == 0) file.clear();
}

void Column::append(const QString& text) { ids.push_back(take(text)); }

void Column::insert(qsizetype i, const QString& text) {
    const std::uint32_t id = take(text);
    ids.insert(static_cast<std::size_t>(i), id);
}

void Column::replace(qsizetype i, const QString& text) {
    // Taken before the old one goes: the same text must not lose its number on the way.
    const std::uint32_t id = take(text);
    const auto line = static_cast<std::size_t>(i);
    release(ids[line]);
    ids.set(line, id);
}

void Column::removeAt(qsizetype i) {
    // A loaded column counts the uses of its texts at its first change that adds one, a pass
    // over every line: a delete alone leaves its text to that count, and the first delete in a
    // list of a million records is as quick as the next.
    if (uses.size() >= std::size_t(textCount())) release(ids[static_cast<std::size_t>(i)]);
    ids.erase(static_cast<std::size_t>(i));
}

void Column::clear() {
    ids.clear();
    texts.clear();
    uses.clear();
    unused.clear();
    shared.clear();
    raw.clear();
    pending = 0;
    file.clear();
    loadedShared = true;
}

Column Column::unsharedCopy() const {
    Column copy;
    copy.ids = ids;
    copy.raw = raw;
    copy.pending = pending;
    if (pending > 0) copy.file = QByteArray(file.constData(), file.size());
    copy.texts.reserve(texts.size());
    for (const QString& text : texts)
        copy.texts.append(text.isNull() ? QString() : QString(text.constData(), text.size()));
    copy.uses = uses;
    copy.unused = unused;
    // Shared afresh from its own texts at its first change.
    copy.loadedShared = copy.texts.isEmpty() && copy.raw.empty();
    return copy;
}

QStringList Column::toList() const {
    QStringList lines;
    lines.reserve(size());
    for (const QString& line : *this) lines.append(line);
    return lines;
}

bool operator==(const Column& a, const Column& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool operator==(const Column& a, const QStringList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
