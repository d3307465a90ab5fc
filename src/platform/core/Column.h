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
#include <utility>
#include <vector>

// The numbers of a column's lines, each held in as few bytes as the column's largest number
// needs: most columns have fewer than 256 texts, and a line of theirs then costs one byte. A
// number too large for the width in use widens every line at once.
class LineIds {
public:
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    std::uint32_t operator[](std::size_t i) const {
        const std::uint8_t* at = bytes.data() + i * width;
        if (width == 1) return *at;
        if (width == 2) {
            std::uint16_t id;
            std::memcpy(&id, at, sizeof id);
            return id;
        }
        std::uint32_t id;
        std::memcpy(&id, at, sizeof id);
        return id;
    }
    void set(std::size_t i, std::uint32_t id) {
        fit(id);
        put(i, id);
    }
    void push_back(std::uint32_t id) {
        fit(id);
        bytes.resize(bytes.size() + width);
        put(count++, id);
    }
    // Each of the given numbers with `offset` added.
    void append(const std::vector<std::uint32_t>& given, std::uint32_t offset);
    void insert(std::size_t i, std::uint32_t id);
    void erase(std::size_t i);
    // Room for lines numbered below `numbers`, so that taking them in widens nothing.
    void reserve(std::size_t lines, std::uint32_t numbers = 0);
    void clear() {
        bytes.clear();
        count = 0;
        width = 1;
    }

private:
    static unsigned widthFor(std::uint32_t id) { return id <= 0xff ? 1 : id <= 0xffff ? 2 : 4; }
    void fit(std::uint32_t id) {
        if (widthFor(id) > width) widen(widthFor(id));
    }
    void widen(unsigned to);
    void put(std::size_t i, std::uint32_t id) {
        std::uint8_t* at = bytes.data() + i * width;
        if (width == 1) {
            *at = static_cast<std::uint8_t>(id);
        } else if (width == 2) {
            const auto narrow = static_cast<std::uint16_t>(id);
            std::memcpy(at, &narrow, sizeof narrow);
        } else {
            std::memcpy(at, &id, sizeof id);
        }
    }

    std::vector<std::uint8_t> bytes;
    std::size_t count = 0;
    unsigned width = 1;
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
    // numbers' uses at the first change: many a column is only ever read, or read in part.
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
