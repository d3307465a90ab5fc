#include "platform/core/Cp1250.h"
#include "platform/core/PlatformError.h"
#include "platform/core/StringList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <atomic>
#include <random>
#include <vector>

TEST(StringListSplit, LineEndRules) {
    struct Case {
        const char* name;
        QByteArray bytes;
        std::vector<const char*> lines;
    };
    const char* e = "";
    const Case cases[] = {
        {"empty file", "", {}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone LF", "a\nb\n", {"a", "b"}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"mixed", "a\r\nb\nc\rd\r\n", {"a", "b", "c", "d"}},
        {"text after the last line end", "a\r\nb", {"a", "b"}},
        {"no line end at all", "abc", {"abc"}},
        {"one line end only", "\r\n", {e}},
        {"empty lines kept", "\r\n\r\na\r\n\r\n", {e, e, "a", e}},
        {"CR CR LF is two line ends", "a\r\r\nb", {"a", e, "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a", e, "b"}},
        {"trailing CR", "a\r", {"a"}},
        {"blanks are kept", " a \r\n \r\n", {" a ", " "}},
        {"repeated values", "1\r\n0\r\n1\r\n10\r\n1\n\r\n0", {"1", "0", "1", "10", "1", e, "0"}},
    };
    for (const Case& c : cases) {
        QStringList expected;
        for (const char* l : c.lines) expected.append(QString::fromLatin1(l));
        EXPECT_EQ(stringlist::split(c.bytes), expected) << c.name;
        EXPECT_EQ(stringlist::splitColumn(c.bytes, 100), expected) << c.name;
    }
}

TEST(StringListSplit, DecodesCodePage1250) {
    EXPECT_EQ(stringlist::split("\x8Eofia\r\n\x9Atvrtok\r\n"),
              (QStringList{QStringLiteral(u"Žofia"), QStringLiteral(u"štvrtok")}));
}

// The split reads many bytes at a time: line ends at every place within and across those blocks,
// and non-ASCII bytes among ASCII ones, must come out as a byte-by-byte reading gives them.
TEST(StringListSplit, LongAndMixedLinesSplitAsOneByteAtATime) {
    const auto byteByByte = [](const QByteArray& bytes) {
        QStringList lines;
        QString line;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const char b = bytes.at(i);
            if (b == '\r' || b == '\n') {
                lines.append(line);
                line.clear();
                if (b == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n') ++i;
            } else {
                line += b == '\x8A' ? QChar(u'Š') : QChar::fromLatin1(b);
            }
        }
        if (!bytes.isEmpty() && bytes.back() != '\r' && bytes.back() != '\n') lines.append(line);
        return lines;
    };
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        // No line ends at all, a few, or many.
        const unsigned breakEvery = std::array<unsigned, 3>{1000, 20, 2}[round % 3];
        QByteArray bytes;
        const int length = static_cast<int>(random() % 100);
        for (int i = 0; i < length; ++i) {
            if (random() % breakEvery == 0)
                bytes += "\r\n"[random() % 2];
            else
                bytes += "ab \x8A"[random() % 4];
        }
        const QStringList expected = byteByByte(bytes);
        ASSERT_EQ(stringlist::split(bytes), expected) << bytes.toHex().constData();
        // The line limit counts exactly.
        ASSERT_EQ(stringlist::split(bytes, expected.size()), expected);
        if (!expected.isEmpty()) {
            ASSERT_FALSE(stringlist::split(bytes, expected.size() - 1));
            ASSERT_FALSE(stringlist::splitColumn(bytes, expected.size() - 1));
        }
        // A table's column holds the same lines, and writes them as a list of them is written,
        // both while its texts are still the file's bytes and once they are decoded.
        const std::optional<Column> column = stringlist::splitColumn(bytes, expected.size());
        ASSERT_TRUE(column);
        const QByteArray joined = stringlist::join(expected);
        ASSERT_EQ(stringlist::joinColumn(*column), joined) << bytes.toHex().constData();
        ASSERT_EQ(*column, expected) << bytes.toHex().constData();
        ASSERT_EQ(stringlist::joinColumn(*column), joined);

        // Split in pieces, as a large file is on several threads, it is the same column; and the
        // pieces together make no more lines than their budget allows.
        const QList<qsizetype> starts = stringlist::pieceStarts(bytes, 1 + random() % 20);
        const auto splitInPieces = [&](qsizetype budget) -> std::optional<Column> {
            std::atomic<qsizetype> linesLeft = budget;
            std::vector<Column::Piece> pieces;
            bool whole = true;
            for (qsizetype k = 0; k < starts.size(); ++k) {
                const qsizetype to = k + 1 < starts.size() ? starts.at(k + 1) : bytes.size();
                std::optional<Column::Piece> piece =
                    stringlist::splitColumnPiece(bytes, starts.at(k), to, linesLeft);
                if (!piece) whole = false;
                if (whole) pieces.push_back(std::move(*piece));
            }
            if (!whole) return std::nullopt;
            return Column::fromPieces(bytes, std::move(pieces));
        };
        const std::optional<Column> inPieces = splitInPieces(expected.size());
        ASSERT_TRUE(inPieces);
        ASSERT_EQ(stringlist::joinColumn(*inPieces), joined) << bytes.toHex().constData();
        ASSERT_EQ(*inPieces, expected) << bytes.toHex().constData();
        if (!expected.isEmpty()) {
            ASSERT_FALSE(splitInPieces(expected.size() - 1));
        }
    }
}

// A column of texts that differ from line to line stops looking its lines up after a while; texts
// that come again after that, and runs of one text, must still read back as they stand, for
// short and longer texts and every kind of line end.
TEST(StringListSplit, ManyDistinctTextsThenRepeatsReadBackRight) {
    for (const QString& stem :
         {QStringLiteral("n"), QStringLiteral(u"Zavolať pánovi Nováčkovi, č. ")}) {
        for (const char* end : {"\r\n", "\n", "\r"}) {
            QStringList lines;
            for (int i = 0; i < 600; ++i) lines.append(stem + QString::number(i));
            for (int i = 0; i < 300; ++i) lines.append(stem + QString::number(i % 7));
            for (int i = 0; i < 50; ++i) lines.append(stem);
            QByteArray bytes;
            for (const QString& line : lines) bytes += cp1250::encode(line) + end;
            const std::optional<Column> column = stringlist::splitColumn(bytes, lines.size());
            ASSERT_TRUE(column);
            EXPECT_EQ(*column, lines) << end;
            EXPECT_EQ(stringlist::joinColumn(*column), stringlist::join(lines));
        }
    }
}

TEST(StringListJoin, CrLfAfterEveryLineAndEmptyListIsEmpty) {
    EXPECT_EQ(stringlist::join({}), QByteArray());
    EXPECT_EQ(stringlist::join({QString()}), QByteArray("\r\n"));
    EXPECT_EQ(stringlist::join({QStringLiteral(u"Žiaden zvuk"), QString(), QString()}),
              QByteArray("\x8Eiaden zvuk\r\n\r\n\r\n"));
}

TEST(StringListJoin, ALineBreakInAValueCannotAddALine) {
    const QStringList lines{QStringLiteral("a\r\nb"), QStringLiteral("c\nd"),
                            QStringLiteral("e\rf")};
    const QStringList back = stringlist::split(stringlist::join(lines));
    EXPECT_EQ(back.size(), 3);
    EXPECT_EQ(back,
              (QStringList{QStringLiteral("a  b"), QStringLiteral("c d"), QStringLiteral("e f")}));
}

TEST(StringListJoin, SplitGivesBackWhatWasJoined) {
    const QStringList tables[] = {
        {},
        {QString()},
        {QString(), QString()},
        {QStringLiteral(u"8:00:00"), QString(), QString(), QString()},
        {QStringLiteral(u" "), QStringLiteral(u"ľ"), QString()},
    };
    for (const QStringList& t : tables) EXPECT_EQ(stringlist::split(stringlist::join(t)), t);
}

TEST(StringListFile, SaveAndLoadAndErrorsNameTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("poz.dat"));
    stringlist::save(path, {QStringLiteral(u"Zubár"), QString()});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Zub\xE1r\r\n\r\n"));
    EXPECT_EQ(stringlist::load(path), (QStringList{QStringLiteral(u"Zubár"), QString()}));

    const QString missing = dir.filePath(QStringLiteral("nie/je.dat"));
    try {
        stringlist::load(missing);
        FAIL() << "a missing file loaded";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral(u"Súbor „%1“ sa nedá načítať. Súbor alebo priečinok neexistuje.")
                      .arg(missing));
    }
    try {
        stringlist::save(missing, {QStringLiteral("x")});
        FAIL() << "a file in a missing folder was written";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral(u"Súbor „%1“ sa nedá zapísať. Súbor alebo priečinok neexistuje.")
                      .arg(missing));
    }
    // A folder where the file should be cannot be read as one.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("c.dat")));
    EXPECT_THROW(stringlist::load(dir.filePath(QStringLiteral("c.dat"))), PlatformError);
}
