#include "history/HistoryEvents.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// ---- splitting a day's value into its events ----

TEST(SplitEvents, EachTextBeforeASemicolonIsAnEvent) {
    struct Case {
        QString value;
        QStringList events;
    };
    const Case cases[] = {
        {u"1993 – Prvá.;1969 – Druhá.;2004 – Tretia.;"_s,
         {u"1993 – Prvá."_s, u"1969 – Druhá."_s, u"2004 – Tretia."_s}},
        // No semicolon after the last text: that text is dropped.
        {u"1993 – Prvá.;1969 – Druhá."_s, {u"1993 – Prvá."_s}},
        // No semicolon at all: no event, so the window has nothing to pick from.
        {u"1993 – Jediná bez bodkočiarky."_s, {}},
        {QString(), {}},
        // An empty text between two semicolons is an empty event, not skipped.
        {u";"_s, {QString()}},
        {u"A;;B;"_s, {u"A"_s, QString(), u"B"_s}},
        {u";;"_s, {QString(), QString()}},
        // Texts stay as they stand.
        {u" A ; B;"_s, {u" A "_s, u" B"_s}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitEvents(c.value), c.events) << qPrintable(c.value);
}

}  // namespace
