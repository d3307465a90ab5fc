#include "platform/core/Column.h"
#include "platform/core/StringList.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const QString longText(Column::maxSharedLength + 1, u'x');
const QStringList texts{QString(),
                        QStringLiteral("0"),
                        QStringLiteral("1"),
                        QStringLiteral(u"Žiaden zvuk nie je načítaný..."),
                        longText,
                        longText + u'y'};

// Random edits of column and model alike, compared after every step: wholly, or, for a column
// whose texts are not to be decoded all at once, by what it writes and by one line.
void changeBoth(Column& column, QStringList& model, unsigned seed, int steps, bool readAll) {
    std::mt19937 random(seed);
    qsizetype mostLines = model.size();
    for (int step = 0; step < steps; ++step) {
        const QString text =
            random() % 4 ? texts.at(random() % texts.size()) : QString::number(random() % 5000);
        const auto at = [&] { return static_cast<qsizetype>(random() % model.size()); };
        switch (model.isEmpty() ? 0 : random() % 6) {
            case 0:
            case 1:
                column.append(text);
                model.append(text);
                break;
            case 2: {
                const qsizetype i = at();
                column.insert(i, text);
                model.insert(i, text);
                break;
            }
            case 3: {
                const qsizetype i = at();
                column[i] = text;
                model[i] = text;
                break;
            }
            case 4: {
                // A line given the text of another line of the same column.
                const qsizetype i = at(), j = at();
                column[i] = column.at(j);
                model[i] = model.at(j);
                break;
            }
            default: {
                const qsizetype i = at();
                column.removeAt(i);
                model.removeAt(i);
                break;
            }
        }
        if (readAll) {
            ASSERT_EQ(column, model) << "step " << step;
        } else {
            ASSERT_EQ(stringlist::joinColumn(column), stringlist::join(model)) << "step " << step;
            if (!model.isEmpty()) {
                const qsizetype i = at();
                ASSERT_EQ(column.at(i), model.at(i)) << "step " << step;
            }
        }
        ASSERT_EQ(column.value(model.size()), QString());
        // Texts no line holds any more are given to new ones: the column does not grow
        // beyond the most lines it has had.
        mostLines = std::max(mostLines, model.size());
        ASSERT_LE(column.textCount(), mostLines + 2) << "step " << step;
        if (step % 2000 == 1999) {
            ASSERT_EQ(column, model);
            column.clear();
            model.clear();
            mostLines = 0;
        }
    }
}

}  // namespace

// A column must read and change as a list of its lines does, whatever its texts share.
TEST(Column, ChangesAsAListOfItsLinesDoes) {
    Column column;
    QStringList model;
    changeBoth(column, model, 11, 8000, true);
}

// The same for a column read from a file, whose texts stay the file's bytes until they are read
// or changed: some lines are read before the edits begin, some are first read after them.
TEST(Column, ReadFromAFileChangesAsAListOfItsLinesDoes) {
    QStringList model;
    std::mt19937 random(5);
    // More distinct short texts than a column shares, so that some stay undecoded throughout.
    for (int i = 0; i < 1800; ++i)
        model.append(i % 3 ? QString::number(i) : texts.at(random() % texts.size()));
    std::optional<Column> column = stringlist::splitColumn(stringlist::join(model), model.size());
    ASSERT_TRUE(column);
    for (qsizetype i = 0; i < model.size(); i += 7) ASSERT_EQ(column->at(i), model.at(i));
    changeBoth(*column, model, 12, 2000, false);
}

TEST(Column, RepeatedShortTextsAreKeptOnceAndFilesRoundTrip) {
    Column column;
    for (int i = 0; i < 10000; ++i)
        column.append(i % 2 ? QStringLiteral("0") : QStringLiteral("1"));
    EXPECT_EQ(column.textCount(), 2);

    const QByteArray bytes("a\r\n0\r\n\r\n0\r\n\x8Atvrtok\r\n0\r\na\r\n");
    const std::optional<Column> read = stringlist::splitColumn(bytes, 7);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, stringlist::split(bytes));
    EXPECT_EQ(read->textCount(), 4);
    EXPECT_EQ(stringlist::joinColumn(*read), bytes);
    EXPECT_FALSE(stringlist::splitColumn(bytes, 6));
}

TEST(Column, ANumberGivenAgainDoesNotReadItsOldBytes) {
    const QStringList lines{QString(100, u'x'), QStringLiteral("a"), QStringLiteral("b")};
    std::optional<Column> column = stringlist::splitColumn(stringlist::join(lines), 3);
    ASSERT_TRUE(column);
    column->removeAt(0);
    column->append(QString(100, u'y'));
    EXPECT_EQ(*column, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(100, u'y')}));
}

// The copy a worker reads holds lines, texts read or not and room to change of its own: it reads
// and changes as the column did, and the column stays as it was.
TEST(Column, AnUnsharedCopyReadsAndChangesApartFromTheColumn) {
    QStringList model;
    for (int i = 0; i < 1800; ++i) model.append(i % 3 ? QString::number(i) : texts.at(i % 6));
    std::optional<Column> column = stringlist::splitColumn(stringlist::join(model), model.size());
    ASSERT_TRUE(column);
    for (qsizetype i = 0; i < model.size(); i += 5) ASSERT_EQ(column->at(i), model.at(i));
    Column copy = column->unsharedCopy();
    QStringList copyModel = model;
    changeBoth(copy, copyModel, 13, 2000, false);
    EXPECT_EQ(*column, model);
    Column built(texts);
    Column builtCopy = built.unsharedCopy();
    builtCopy.append(texts.at(1));
    EXPECT_EQ(builtCopy.textCount(), built.textCount());
    EXPECT_EQ(built, texts);
}

// A line's number takes one, two or four bytes, as many as the column's texts need: a column
// that outgrows 256 and then 65,536 texts, built or read from a file, keeps every line through
// each widening, at its end and in its middle.
TEST(Column, KeepsItsLinesAsItsTextsOutgrowEachWidth) {
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "read from a file" : "built");
        QStringList model{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")};
        std::optional<Column> column =
            fromFile ? stringlist::splitColumn(stringlist::join(model), 3) : Column(model);
        ASSERT_TRUE(column);
        for (int i = 0; i < 70000; ++i) {
            const QString text = QString::number(i);
            if (i % 997 == 0) {
                const qsizetype at = model.size() / 2;
                column->insert(at, text);
                model.insert(at, text);
            } else {
                column->append(text);
                model.append(text);
            }
            if (i == 254 || i == 300 || i == 65534 || i == 65600) {
                ASSERT_EQ(*column, model) << i;
            }
        }
        (*column)[1] = QStringLiteral("a");
        model[1] = QStringLiteral("a");
        column->removeAt(2);
        model.removeAt(2);
        EXPECT_EQ(*column, model);
        EXPECT_EQ(stringlist::joinColumn(*column), stringlist::join(model));
    }
}

// A loaded column's lines taken out before any other change (the first, the last, the middle)
// leave the rest as they were, and their texts are given to the lines added after: the column
// does not grow past the texts it was loaded with.
TEST(Column, LinesTakenOutOfALoadedColumnGiveTheirTextsToNewOnes) {
    QStringList model;
    for (int i = 0; i < 1000; ++i) model.append(QStringLiteral("line %1").arg(i));
    std::optional<Column> column = stringlist::splitColumn(stringlist::join(model), model.size());
    ASSERT_TRUE(column);
    const qsizetype texts = column->textCount();
    for (int i = 0; i < 600; ++i) {
        const qsizetype at = i % 3 == 0 ? 0 : i % 3 == 1 ? model.size() - 1 : model.size() / 2;
        column->removeAt(at);
        model.removeAt(at);
    }
    EXPECT_EQ(*column, model);
    for (int i = 0; i < 600; ++i) {
        column->append(QStringLiteral("new %1").arg(i));
        model.append(QStringLiteral("new %1").arg(i));
    }
    (*column)[5] = model.at(0);
    model[5] = model.at(0);
    EXPECT_EQ(*column, model);
    EXPECT_EQ(stringlist::joinColumn(*column), stringlist::join(model));
    EXPECT_LE(column->textCount(), texts);
}

// Lines kept in blocks must read as a plain list of them after any mix of changes: blocks of
// four lines here, so that every change crosses blocks, turns their heads and empties or fills
// the last one, at each width the numbers grow to.
TEST(LineIds, BlocksChangeAsAPlainListDoes) {
    std::mt19937 random(7);
    BasicLineIds<2> ids;
    RecordValues<quint64, 2> values;
    std::vector<std::uint32_t> model;
    QList<quint64> valueModel;
    for (int step = 0; step < 20000; ++step) {
        // Mostly small numbers, now and then one that needs two or four bytes.
        const std::uint32_t id = random() % 50  ? random() % 200
                                 : random() % 2 ? 300 + random() % 60000
                                                : 70000 + random() % 100000;
        const quint64 value = (quint64(random()) << 32) | random();
        const auto anyLine = [&] { return std::size_t(random() % model.size()); };
        // Lines to the first, the last and any other place, and an empty list filled again.
        const auto edge = [&] {
            const unsigned pick = random() % 4;
            return pick == 0 ? std::size_t(0) : pick == 1 ? model.size() - 1 : anyLine();
        };
        switch (model.empty() ? random() % 2 : random() % 7) {
            case 0:
                ids.push_back(id);
                model.push_back(id);
                values.append(value);
                valueModel.append(value);
                break;
            case 1: {
                const std::vector<std::uint32_t> run(random() % 9, id % 100);
                ids.append(run, 3);
                for (const std::uint32_t r : run) {
                    model.push_back(r + 3);
                    values.append(value);
                    valueModel.append(value);
                }
                break;
            }
            case 2: {
                const std::size_t i = random() % (model.size() + 1);
                ids.insert(i, id);
                model.insert(model.begin() + std::ptrdiff_t(i), id);
                values.append(value);
                valueModel.append(value);
                break;
            }
            case 3: {
                const std::size_t i = anyLine();
                ids.set(i, id);
                model[i] = id;
                values.set(qsizetype(i), value);
                valueModel[qsizetype(i)] = value;
                break;
            }
            default: {
                const std::size_t i = edge();
                ids.erase(i);
                model.erase(model.begin() + std::ptrdiff_t(i));
                values.removeAt(qsizetype(i));
                valueModel.removeAt(qsizetype(i));
                break;
            }
        }
        ASSERT_EQ(ids.size(), model.size()) << "step " << step;
        for (std::size_t i = 0; i < model.size(); ++i)
            ASSERT_EQ(ids[i], model[i]) << "step " << step << " line " << i;
        // As vectors: QList's == hands memcmp a null pointer when one of two empty lists has no
        // storage, which UndefinedBehaviorSanitizer stops at.
        const QList<quint64> got = values.toList();
        ASSERT_EQ(std::vector<quint64>(got.begin(), got.end()),
                  std::vector<quint64>(valueModel.begin(), valueModel.end()))
            << "step " << step;
        if (model.size() > 300 && random() % 2) {
            // Shrink back to none now and then, through the first line.
            while (!model.empty()) {
                ids.erase(0);
                model.erase(model.begin());
                values.removeAt(0);
                valueModel.removeFirst();
            }
            ASSERT_TRUE(ids.empty());
            ASSERT_TRUE(values.isEmpty());
        }
    }
}
