#include "platform/Column.h"
#include "platform/StringList.h"

#include <gtest/gtest.h>

#include <random>

// A column must read and change as a list of its lines does, whatever its texts share.
TEST(Column, ChangesAsAListOfItsLinesDoes) {
    const QString longText(Column::maxSharedLength + 1, u'x');
    const QStringList texts{QString(),
                            QStringLiteral("0"),
                            QStringLiteral("1"),
                            QStringLiteral(u"Žiaden zvuk nie je načítaný..."),
                            longText,
                            longText + u'y'};
    std::mt19937 random(11);
    Column column;
    QStringList model;
    for (int step = 0; step < 8000; ++step) {
        const QString text = texts.at(random() % texts.size());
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
        ASSERT_EQ(column, model) << "step " << step;
        ASSERT_EQ(column.value(model.size()), QString());
        // Texts no line holds any more are given to new ones: the column does not grow
        // beyond its lines.
        ASSERT_LE(column.textCount(), model.size() + 2) << "step " << step;
        if (step % 2000 == 1999) {
            column.clear();
            model.clear();
        }
    }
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
