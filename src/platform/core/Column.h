#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// Lines of `width` bytes each, in blocks of 2^BlockBits lines, so that taking a line out or
// putting one in moves at most a block's bytes and a few per later block, not every later line: a
// person's delete in a list of a million records is as quick as in one of a thousand. Every block
// but the last is full and circular, its first line where its head says; taking a line out of
// block b moves the first line of each later block to the end of the one before and turns that
// block's head by one. The last block starts at its own beginning, so lines are added at the end
// as to a plain array.
template <unsigned BlockBits>
class LineBlocks {
public:
    static constexpr std::size_t blockLines = std::size_t(1) << BlockBits;

    explicit LineBlocks(unsigned width = 1) : width(width) {}

    std::size_t size() const { return count; }
    unsigned lineWidth() const { return width; }
    std::size_t capacity() const { return bytes.capacity() / width; }
    const std::uint8_t* at(std::size_t i) const { return bytes.data() + place(i); }
    std::uint8_t* at(std::size_t i) { return bytes.data() + place(i); }

    // f(bytes of each line) for the lines from `from` up to `to`, in order, a block at a time.
    template <typename F>
    void forEach(std::size_t from, std::size_t to, F&& f) const {
        while (from < to) {
            const std::size_t block = from >> BlockBits;
            const std::size_t end = std::min(to, (block + 1) << BlockBits);
            const std::uint8_t* start = bytes.data() + blockStart(block);
            for (std::size_t slot = (heads[block] + from) & mask; from < end; ++from) {
                f(start + slot * width);
                slot = (slot + 1) & mask;
            }
        }
    }
    // Adds n lines at the end, zeroed; gives the first's bytes, the lines following one another
    // (each block past the last full one starts at its beginning).
    std::uint8_t* grow(std::size_t n) {
        const std::size_t from = count;
        count += n;
        bytes.resize(count * width);
        heads.resize((count + blockLines - 1) >> BlockBits, 0);
        return bytes.data() + from * width;
    }
    void insert(std::size_t i, const std::uint8_t* line);
    void erase(std::size_t i);
    void reserve(std::size_t lines) { bytes.reserve(lines * width); }
    void clear() {
        bytes.clear();
        heads.clear();
        count = 0;
    }

private:
    static constexpr std::size_t mask = blockLines - 1;
    std::size_t place(std::size_t i) const {
        const std::size_t block = i >> BlockBits;
        return ((block << BlockBits) | ((heads[block] + i) & mask)) * width;
    }
    std::size_t blockStart(std::size_t block) const { return (block << BlockBits) * width; }
    // f(size) with the line width as a constant where it is one of the usual ones: the walk over
    // every later block then moves each line without a call.
    template <typename F>
    void withWidth(F&& f) const {
        switch (width) {
            case 1:
                return f(std::integral_constant<std::size_t, 1>());
            case 2:
                return f(std::integral_constant<std::size_t, 2>());
            case 4:
                return f(std::integral_constant<std::size_t, 4>());
            case 8:
                return f(std::integral_constant<std::size_t, 8>());
            default:
                return f(std::size_t(width));
        }
    }
    // Turns a full block so that its first line is at its beginning.
    void straighten(std::size_t block);

    std::vector<std::uint8_t> bytes;   // count * width: the blocks one after another
    std::vector<std::uint32_t> heads;  // per block, the place of its first line in it
    std::size_t count = 0;
    unsigned width;
};

template <unsigned BlockBits>
void LineBlocks<BlockBits>::straighten(std::size_t block) {
    if (heads[block] == 0) return;
    std::uint8_t* start = bytes.data() + blockStart(block);
    const std::size_t whole = blockLines * width, front = heads[block] * width;
    // The shorter part waits aside while the longer one moves: half a block at most.
    std::uint8_t aside[blockLines * sizeof(std::uint64_t) / 2];
    if (front <= whole - front) {
        std::memcpy(aside, start, front);
        std::memmove(start, start + front, whole - front);
        std::memcpy(start + whole - front, aside, front);
    } else {
        std::memcpy(aside, start + front, whole - front);
        std::memmove(start + whole - front, start, front);
        std::memcpy(start, aside, whole - front);
    }
    heads[block] = 0;
}

template <unsigned BlockBits>
void LineBlocks<BlockBits>::insert(std::size_t i, const std::uint8_t* line) {
    if (i >= count) {
        std::memcpy(grow(1), line, width);
        return;
    }
    const std::size_t last = (count - 1) >> BlockBits;
    std::size_t block = i >> BlockBits;
    // The line pushed out of each full block goes first into the next.
    std::uint8_t carry[sizeof(std::uint64_t)];
    std::memcpy(carry, line, width);
    std::size_t into = i;
    if (block < last) {
        straighten(block);
        std::uint8_t* start = bytes.data() + blockStart(block);
        const std::size_t offset = i & mask;
        std::uint8_t out[sizeof(std::uint64_t)];
        std::memcpy(out, start + (blockLines - 1) * width, width);
        std::memmove(start + (offset + 1) * width, start + offset * width,
                     (blockLines - 1 - offset) * width);
        std::memcpy(start + offset * width, carry, width);
        std::memcpy(carry, out, width);
        withWidth([&](auto size) {
            for (++block; block < last; ++block) {
                heads[block] = static_cast<std::uint32_t>((heads[block] + mask) & mask);
                std::uint8_t* first = bytes.data() + place(block << BlockBits);
                std::memcpy(out, first, size);
                std::memcpy(first, carry, size);
                std::memcpy(carry, out, size);
            }
        });
        into = last << BlockBits;
    }
    // The last block is plain: a line put into it moves its later lines, and the one pushed out
    // of it when full starts a block after it.
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(into * width), carry, carry + width);
    ++count;
    heads.resize((count + blockLines - 1) >> BlockBits, 0);
}

template <unsigned BlockBits>
void LineBlocks<BlockBits>::erase(std::size_t i) {
    const std::size_t last = (count - 1) >> BlockBits;
    std::size_t block = i >> BlockBits;
    std::size_t from = i;
    if (block < last) {
        straighten(block);
        std::uint8_t* start = bytes.data() + blockStart(block);
        const std::size_t offset = i & mask;
        std::memmove(start + offset * width, start + (offset + 1) * width,
                     (blockLines - 1 - offset) * width);
        // The gap at the end of each full block takes the first line of the next.
        std::uint8_t* gap = start + (blockLines - 1) * width;
        withWidth([&](auto size) {
            for (++block; block < last; ++block) {
                std::uint8_t* first = bytes.data() + place(block << BlockBits);
                std::memcpy(gap, first, size);
                gap = first;
                heads[block] = static_cast<std::uint32_t>((heads[block] + 1) & mask);
            }
        });
        std::memcpy(gap, bytes.data() + blockStart(last), width);
        from = last << BlockBits;
    }
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(from * width);
    bytes.erase(at, at + width);
    --count;
    if ((count & mask) == 0 && !heads.empty() && heads.size() > (count >> BlockBits)) {
        heads.pop_back();
        // The block before is the last one now, and the last block is plain.
        if (!heads.empty()) straighten(heads.size() - 1);
    }
}

// The numbers of a column's lines, each held in as few bytes as the column's largest number
// needs: most columns have fewer than 256 texts, and a line of theirs then costs one byte. A
// number too large for the width in use widens every line at once.
template <unsigned BlockBits>
class BasicLineIds {
public:
    std::size_t size() const { return lines.size(); }
    bool empty() const { return lines.size() == 0; }
    std::uint32_t operator[](std::size_t i) const { return read(lines.at(i)); }
    void set(std::size_t i, std::uint32_t id) {
        fit(id);
        put(lines.at(i), id);
    }
    void push_back(std::uint32_t id) {
        fit(id);
        put(lines.grow(1), id);
    }
    // Each of the given numbers with `offset` added.
    void append(const std::vector<std::uint32_t>& given, std::uint32_t offset) {
        if (given.empty()) return;
        fit(offset + *std::max_element(given.begin(), given.end()));
        std::uint8_t* at = lines.grow(given.size());
        for (const std::uint32_t id : given) {
            put(at, offset + id);
            at += width();
        }
    }
    void insert(std::size_t i, std::uint32_t id) {
        fit(id);
        std::uint8_t line[sizeof id];
        put(line, id);
        lines.insert(i, line);
    }
    void erase(std::size_t i) { lines.erase(i); }
    // f(number) for the lines from `from` up to `to`, in order: a pass over many lines without
    // finding each one's place afresh.
    template <typename F>
    void forEach(std::size_t from, std::size_t to, F&& f) const {
        switch (width()) {
            case 1:
                return lines.forEach(from, to, [&](const std::uint8_t* at) { f(*at); });
            case 2:
                return lines.forEach(from, to, [&](const std::uint8_t* at) {
                    std::uint16_t id;
                    std::memcpy(&id, at, sizeof id);
                    f(id);
                });
            default:
                return lines.forEach(from, to, [&](const std::uint8_t* at) {
                    std::uint32_t id;
                    std::memcpy(&id, at, sizeof id);
                    f(id);
                });
        }
    }
    // Room for lines numbered below `numbers`, so that taking them in widens nothing.
    void reserve(std::size_t count, std::uint32_t numbers = 0) {
        if (numbers > 0) fit(numbers - 1);
        lines.reserve(count);
    }
    void clear() { lines = LineBlocks<BlockBits>(1); }

private:
    unsigned width() const { return lines.lineWidth(); }
    static unsigned widthFor(std::uint32_t id) { return id <= 0xff ? 1 : id <= 0xffff ? 2 : 4; }
    void fit(std::uint32_t id) {
        if (widthFor(id) > width()) widen(widthFor(id));
    }
    void widen(unsigned to) {
        LineBlocks<BlockBits> wider(to);
        wider.reserve(std::max(lines.capacity(), lines.size()));
        std::uint8_t* at = wider.grow(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i, at += to) put(at, read(lines.at(i)), to);
        lines = std::move(wider);
    }
    std::uint32_t read(const std::uint8_t* at) const {
        if (width() == 1) return *at;
        if (width() == 2) {
            std::uint16_t id;
            std::memcpy(&id, at, sizeof id);
            return id;
        }
        std::uint32_t id;
        std::memcpy(&id, at, sizeof id);
        return id;
    }
    void put(std::uint8_t* at, std::uint32_t id) const { put(at, id, width()); }
    static void put(std::uint8_t* at, std::uint32_t id, unsigned width) {
        if (width == 1) {
            *at = static_cast<std::uint8_t>(id);
        } else if (width == 2) {
            const auto narrow = static_cast<std::uint16_t>(id);
            std::memcpy(at, &narrow, sizeof narrow);
        } else {
            std::memcpy(at, &id, sizeof id);
        }
    }

    LineBlocks<BlockBits> lines;
};

// Blocks of 2,048 lines: a delete moves at most twice that many and one line for each later
// block, some 50 for the 100,000 lines of as many records, 2,000 for a million records' times.
using LineIds = BasicLineIds<11>;

// A value per record in blocks, as LineIds keeps a column's numbers: a record taken out of the
// middle costs the same at a million records as at a thousand.
template <typename T, unsigned BlockBits = 11>
class RecordValues {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(std::uint64_t));

public:
    qsizetype size() const { return static_cast<qsizetype>(values.size()); }
    bool isEmpty() const { return values.size() == 0; }
    T at(qsizetype i) const {
        T v;
        std::memcpy(&v, values.at(std::size_t(i)), sizeof v);
        return v;
    }
    T value(qsizetype i, T fallback) const { return i >= 0 && i < size() ? at(i) : fallback; }
    void set(qsizetype i, T v) { std::memcpy(values.at(std::size_t(i)), &v, sizeof v); }
    void append(T v) { std::memcpy(values.grow(1), &v, sizeof v); }
    void removeAt(qsizetype i) { values.erase(std::size_t(i)); }
    void clear() { values.clear(); }
    // The index of the first record holding v, -1 for none.
    qsizetype indexOf(T v) const {
        for (qsizetype i = 0; i < size(); ++i)
            if (at(i) == v) return i;
        return -1;
    }

    QList<T> toList() const {
        QList<T> out;
        out.reserve(size());
        for (qsizetype i = 0; i < size(); ++i) out.append(at(i));
        return out;
    }
    static RecordValues fromList(const QList<T>& list) {
        RecordValues out;
        std::uint8_t* at = out.values.grow(std::size_t(list.size()));
        if (!list.isEmpty())
            std::memcpy(at, list.constData(), std::size_t(list.size()) * sizeof(T));
        return out;
    }

private:
    LineBlocks<BlockBits> values{sizeof(T)};
};

// One column of a table: a text per line, read and changed much as a QStringList is. Each line
// holds only the number of its text in the column's own list of texts, and a short text that
// comes again (most columns hold a handful of distinct values, "0", "1", a few times of day) is
// kept there once, so that such a line costs the one byte of its number (LineIds) instead of a
// string of its own. A text read from a file stays the file's bytes until it is first read: a
// column of notes costs no decoding, and half the memory, until it is shown.
class Column {
public:
    Column() = default;
    // A list of lines is a column.
    Column(const QStringList& lines);  // NOLINT(google-explicit-constructor)

    qsizetype size() const { return static_cast<qsizetype>(ids.size()); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return ids.empty(); }

    // As QList: i must be a line of the column. Not to be called on one column from two threads
    // at once: a text still in its file's bytes is decoded here.
    const QString& at(qsizetype i) const {
        const std::uint32_t id = idAt(i);
        if (id < raw.size() && raw[id].isPending()) decode(id);
        return texts.at(id);
    }
    const QString& operator[](qsizetype i) const { return at(i); }
    // The line's text, or fallback (an empty text) for a line the column does not have.
    QString value(qsizetype i) const { return value(i, QString()); }
    QString value(qsizetype i, const QString& fallback) const;

    // A line that can be written: column[i] = text.
    class Line {
    public:
        Line& operator=(const QString& text) {
            column.replace(index, text);
            return *this;
        }
        Line& operator=(const Line& other) { return *this = static_cast<const QString&>(other); }
        operator const QString&() const { return column.at(index); }
        friend bool operator==(const Line& a, const QString& b) {
            return a.column.at(a.index) == b;
        }

    private:
        friend class Column;
        Line(Column& column, qsizetype index) : column(column), index(index) {}
        Column& column;
        qsizetype index;
    };
    Line operator[](qsizetype i) { return Line(*this, i); }

    void append(const QString& text);
    void insert(qsizetype i, const QString& text);
    void replace(qsizetype i, const QString& text);
    void removeAt(qsizetype i);
    void removeLast() { removeAt(size() - 1); }
    void clear();
    void reserve(qsizetype lines) { ids.reserve(static_cast<std::size_t>(lines)); }

    QStringList toList() const;
    // A copy that holds none of this column's memory, for a worker to read while this one is
    // read here: reading decodes texts, and a plain copy would share the bytes and texts it
    // decodes from and into with this one.
    Column unsharedCopy() const;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = QString;
        using difference_type = qsizetype;
        using pointer = const QString*;
        using reference = const QString&;

        const_iterator() = default;
        reference operator*() const { return column->at(index); }
        pointer operator->() const { return &column->at(index); }
        reference operator[](difference_type n) const { return column->at(index + n); }
        const_iterator& operator++() { return ++index, *this; }
        const_iterator operator++(int) { return const_iterator(column, index++); }
        const_iterator& operator--() { return --index, *this; }
        const_iterator operator--(int) { return const_iterator(column, index--); }
        const_iterator& operator+=(difference_type n) { return index += n, *this; }
        const_iterator& operator-=(difference_type n) { return index -= n, *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return a.index - b.index;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.index == b.index;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.index <=> b.index;
        }

    private:
        friend class Column;
        const_iterator(const Column* column, qsizetype index) : column(column), index(index) {}
        const Column* column = nullptr;
        qsizetype index = 0;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    friend bool operator==(const Column& a, const Column& b);
    friend bool operator==(const Column& a, const QStringList& b);

    // For the file format's own reading and writing: the number of line i's text and how many
    // numbers there are (a number whose text no line has any more holds an empty text).
    std::uint32_t idAt(qsizetype i) const {
        Q_ASSERT(i >= 0 && i < size());
        return ids[static_cast<std::size_t>(i)];
    }
    qsizetype textCount() const { return std::max(texts.size(), qsizetype(raw.size())); }
    // f(idAt(i)) for the lines i from `from` up to `to`, in order, quicker than idAt line by line.
    template <typename F>
    void forEachId(qsizetype from, qsizetype to, F&& f) const {
        ids.forEach(static_cast<std::size_t>(from), static_cast<std::size_t>(to),
                    [&](std::uint32_t id) { f(id); });
    }
    // The text of a number some line holds: at(i) is textOf(idAt(i)).
    const QString& textOf(std::uint32_t id) const {
        if (id < raw.size() && raw[id].isPending()) decode(id);
        return texts.at(id);
    }

    // Where a text read from a file lies in it, while it is still undecoded.
    struct Span {
        static constexpr std::uint32_t decoded = UINT32_MAX;
        std::uint32_t at = 0;
        std::uint32_t size = decoded;
        bool isPending() const { return size != decoded; }
    };
    // A run of a file's lines as a load splits them: the number of each line's text, and where
    // each number's text lies in the file. A text that lies further in than a span can say is
    // given decoded instead (its span says so).
    struct Piece {
        std::vector<std::uint32_t> ids;
        std::vector<Span> spans;
        std::vector<std::pair<std::uint32_t, QString>> decoded;
    };
    // The lines of the pieces of file, one after another (a piece's texts are not shared with
    // another piece's lines). The texts stay the file's bytes where they are most of it; a
    // column of a few values repeated is decoded now, and the file let go.
    static Column fromPieces(const QByteArray& file, std::vector<Piece>&& pieces);
    // A text's bytes while it is still undecoded, or nullopt; its length either way (each byte is
    // one character).
    std::optional<QByteArrayView> undecoded(std::uint32_t id) const;
    qsizetype textSize(std::uint32_t id) const;
    // Decodes every text still undecoded, so that the file they lie in can go.
    void decodeAll() const;

    // Texts up to this long are shared among the lines that hold them (up to maxShared of them
    // per column); longer ones, as a column of all-different notes has, are each kept for their
    // line.
    static constexpr qsizetype maxSharedLength = 64;
    static constexpr qsizetype maxShared = 1024;

private:
    std::uint32_t take(const QString& given);
    std::uint32_t newId(const QString& text);
    void share(const QString& text, std::uint32_t id);
    void shareLoaded();
    void release(std::uint32_t id);
    void decode(std::uint32_t id) const;
    // A loaded column makes room for its decoded texts at the first decoding, and counts its
    // numbers' uses at the first change that gives a line a text (lines taken out before leave
    // theirs to the count): many a column is only ever read, or read in part.
    void sizeTexts() const {
        if (texts.size() < qsizetype(raw.size())) texts.resize(qsizetype(raw.size()));
    }
    void prepareChange();
    void forgetUndecoded(std::uint32_t id);

    LineIds ids;                    // a number per line
    mutable QList<QString> texts;   // the text of each number, once decoded
    mutable std::vector<Span> raw;  // for the numbers up to its size: whether still undecoded
    mutable qsizetype pending = 0;
    mutable QByteArray file;          // the bytes undecoded texts lie in; dropped when none is left
    std::vector<std::uint32_t> uses;  // how many lines hold each number
    std::vector<std::uint32_t> unused;
    QHash<QString, std::uint32_t> shared;  // the number of each shared text
    // False while texts added from a file are not in `shared` yet: that is done at the first
    // change, since many a loaded column is only ever read.
    bool loadedShared = true;
};

// What f gives for the text of a line, worked out once for each distinct text of the column: a
// pass over thousands of lines that share a handful of texts reads each text once. The column
// must not change while this is in use.
template <typename T>
class PerText {
public:
    template <typename F>
    PerText(const Column& column, F&& f)
        : column(column),
          f(std::forward<F>(f)),
          known(static_cast<std::size_t>(column.textCount())) {}

    T operator()(qsizetype line) {
        std::optional<T>& value = known[column.idAt(line)];
        if (!value) value = f(column.at(line));
        return *value;
    }

private:
    const Column& column;
    std::function<T(const QString&)> f;
    std::vector<std::optional<T>> known;
};
