// A window entered by its own unit alone: App makes it at its stage and place among the program's
// windows, opens it by its name, and the clock window's menu offers the entry it asks for.
// The windows are entered here, in the test's own file, as a new window's unit would; they live
// in a test binary of their own so that no other test sees them.

#include "MainSession.h"

#include "app/WindowRegistry.h"
#include "platform/gui/Form.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class TSkuska : public Form {
public:
    explicit TSkuska(App& app) : Form(app.platform.dialogs), madeAfter(app.windowNames()) {
        setUpWindow(QStringLiteral(u"Skúška"), Frame::Closable, 0, QSize(200, 100));
    }
    const QStringList madeAfter;  // the windows that were there when this one was made
    int ownOpenings = 0;
};

void openOwnWay(App&, Form& window) { ++static_cast<TSkuska&>(window).ownOpenings; }

const QString atStart = QStringLiteral("TSkuskaStart");
const QString afterPaint = QStringLiteral("TSkuskaPotom");
const QString whenOpened = QStringLiteral("TSkuskaNaPoziadanie");

// Between the clock window (10) and the welcome (30); between the announcement (40) and the quick
// reminder's dialog (50); both menu entries after "Najbližšie dni".
[[maybe_unused]] const bool enteredAtStart =
    windowregistry::enter<TSkuska>(atStart, windowregistry::AtStart, 25);
[[maybe_unused]] const bool enteredAfterPaint = windowregistry::enter<TSkuska>(
    afterPaint, windowregistry::AfterFirstPaint, 45,
    windowregistry::MenuEntry{QStringLiteral(u"Skúška potom"), QStringLiteral("Najblizsie1")},
    openOwnWay);
[[maybe_unused]] const bool enteredWhenOpened = windowregistry::enter<TSkuska>(
    whenOpened, windowregistry::AtFirstOpening, 90,
    windowregistry::MenuEntry{QStringLiteral(u"Skúšobné okno"), QStringLiteral("Najblizsie1")});

TSkuska* made(App& app, const QString& name) { return static_cast<TSkuska*>(app.madeWindow(name)); }

TEST(WindowRegistry, EachWindowIsMadeAtItsStageInItsPlace) {
    MainSession s;
    s.setUpProfile();
    s.app = std::make_unique<App>(s.tp.platform, QStringList());
    s.app->passAfterFirstPaint = true;
    s.app->createWindows();
    const QStringList start = {QStringLiteral("TForm1"), atStart, QStringLiteral("TUvod")};
    EXPECT_EQ(s.app->windowNames(), start);
    ASSERT_NE(made(*s.app, atStart), nullptr);
    EXPECT_EQ(made(*s.app, atStart)->madeAfter, QStringList({QStringLiteral("TForm1")}));

    s.app->createLaterWindows();
    const QStringList later = {QStringLiteral("Tnastavenia"),
                               QStringLiteral("Thist"),
                               QStringLiteral("Tpozn"),
                               QStringLiteral("Tupoz"),
                               QStringLiteral("Tsviat"),
                               QStringLiteral("Tnarod"),
                               afterPaint,
                               QStringLiteral("TQuickNotice")};
    EXPECT_EQ(s.app->windowNames(), start + later);
    EXPECT_EQ(s.app->nastavenia, s.app->madeWindow(QStringLiteral("Tnastavenia")));
    EXPECT_EQ(made(*s.app, whenOpened), nullptr);

    // The editors and the window made at its first opening follow when something opens them.
    s.app->reminderEditor();
    s.app->openWindow(whenOpened);
    EXPECT_EQ(s.app->windowNames(),
              start + later + QStringList({QStringLiteral("Tmozn"), whenOpened}));
}

TEST(WindowRegistry, OpenWindowReachesAWindowWithoutItsHeader) {
    const struct {
        QString name;
        bool shown;       // opened the default way
        int ownOpenings;  // opened the way its entry says
    } cases[] = {
        {atStart, true, 0},
        {afterPaint, false, 1},
        {whenOpened, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        MainSession s;
        s.setUpProfile();
        s.app = std::make_unique<App>(s.tp.platform, QStringList());
        s.app->passAfterFirstPaint = true;
        s.app->createWindows();
        s.app->openWindow(c.name);
        s.app->openWindow(c.name);
        EXPECT_TRUE(s.app->windowsCreated);  // as every way into a window
        TSkuska* window = made(*s.app, c.name);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->isVisible(), c.shown);
        EXPECT_EQ(window->ownOpenings, 2 * c.ownOpenings);
        EXPECT_EQ(&s.app->window(c.name), window);
        EXPECT_EQ(s.app->windowNames().count(c.name), 1);
    }
    MainSession s;
    s.setUpProfile();
    s.create();
    EXPECT_THROW(s.app->openWindow(QStringLiteral("TNikto")), std::logic_error);
}

TEST(WindowRegistry, AMenuEntryOpensItsWindow) {
    MainSession s;
    s.setUpProfile();
    s.start();
    QStringList captions;
    for (const QAction* action : s.form().PopupMenu1->actions())
        if (!action->isSeparator() && action->isEnabled()) captions << action->text();
    EXPECT_EQ(captions.mid(0, 6),
              QStringList({QStringLiteral(u"Zobraziť"), QStringLiteral(u"Rýchla pripomienka"),
                           QStringLiteral(u"Najbližšie dni"), QStringLiteral(u"Skúška potom"),
                           QStringLiteral(u"Skúšobné okno"),
                           QStringLiteral(u"Exportovať do kalendára...")}));

    QAction* entry = s.form().PopupMenu1->findChild<QAction*>(whenOpened);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(made(*s.app, whenOpened), nullptr);
    entry->trigger();
    ASSERT_NE(made(*s.app, whenOpened), nullptr);
    EXPECT_TRUE(made(*s.app, whenOpened)->isVisible());
    EXPECT_TRUE(s.tp.dialogs.texts(FakeDialogs::Kind::Error).isEmpty());
}

}  // namespace
