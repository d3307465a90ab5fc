// What a screen reader finds: every window with the role of a frame, a dialog or an alert and
// its title, every control with a name (its caption, or its hint where it has none).

#include "MainSession.h"

#include "acquaintances/Nar.h"
#include "acquaintances/Pridatmeno.h"
#include "acquaintances/Sviatky.h"
#include "history/Hist_udal.h"
#include "platform/gui/RecordList.h"
#include "profile/Privitanie.h"
#include "profile/Settings.h"
#include "reminders/Moznosti.h"
#include "reminders/Qn.h"
#include "reminders/Upozor.h"
#include "reminders/Zapisnik.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <gtest/gtest.h>

namespace {

bool isControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::SpinBox:
        case QAccessible::Grouping:
            return true;
        default:
            return false;
    }
}

// The controls of the tree under iface that have no name, as "role at path".
// The windows are looked at hidden, so what counts is whether a control shows with its window.
void unnamed(QAccessibleInterface* iface, const QWidget* window, const QString& path,
             QStringList& out, int& controls) {
    if (!iface || !iface->isValid()) return;
    const QAccessible::Role role = iface->role();
    const auto* widget = qobject_cast<const QWidget*>(iface->object());
    if (widget && widget != window && !widget->isVisibleTo(window)) return;
    if (isControl(role)) {
        ++controls;
        if (iface->text(QAccessible::Name).trimmed().isEmpty())
            out << QStringLiteral("%1 (role %2)").arg(path).arg(int(role));
    }
    // A list's rows are named by their texts; what matters is the list's own name.
    if (role == QAccessible::List || role == QAccessible::Table || role == QAccessible::ComboBox)
        return;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        const QObject* object = child ? child->object() : nullptr;
        const QString name = object && !object->objectName().isEmpty()
                                 ? object->objectName()
                                 : (object ? QString::fromLatin1(object->metaObject()->className())
                                           : QStringLiteral("?"));
        unnamed(child, window, path + u'/' + name + u'#' + QString::number(i), out, controls);
    }
}

TEST(Accessibility, EveryWindowHasItsRoleAndTitleAndEveryControlAName) {
    MainSession s;
    s.setUpProfile();
    s.start();
    App& app = *s.app;
    app.createLaterWindows();
    // The editors as the lists open them: laid out at their first opening.
    app.openReminderList();
    app.openReminderEditor(0);
    app.openAcquaintanceList();
    app.openAcquaintanceEditor(-1);
    app.Uvod->buildControls();  // as its first opening makes them
    const struct {
        QWidget* window;
        QAccessible::Role role;
    } windows[] = {
        {app.Form1, QAccessible::Window},
        {app.pozn, QAccessible::Window},
        {app.sviat, QAccessible::Window},
        {&app.reminderEditor(), QAccessible::Dialog},
        {&app.acquaintanceEditor(), QAccessible::Dialog},
        {app.nastavenia, QAccessible::Dialog},
        {app.Uvod, QAccessible::Dialog},
        {app.QuickNotice, QAccessible::Dialog},
        {app.upoz, QAccessible::AlertMessage},
        {app.narod, QAccessible::AlertMessage},
        {app.hist, QAccessible::AlertMessage},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window->windowTitle().toStdString());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w.window);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), w.role);
        EXPECT_EQ(iface->text(QAccessible::Name), w.window->windowTitle());
        QStringList missing;
        int controls = 0;
        unnamed(iface, w.window, w.window->windowTitle(), missing, controls);
        EXPECT_GT(controls, 0);
        EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
    }
    // A record list is a list to a screen reader, named for its window.
    for (RecordList* list : {app.pozn->ListBox1, app.sviat->ListBox1}) {
        SCOPED_TRACE(list->window()->windowTitle().toStdString());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::List);
        EXPECT_EQ(iface->text(QAccessible::Name), list->window()->windowTitle());
    }
}

}  // namespace
