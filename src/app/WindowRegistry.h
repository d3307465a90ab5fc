#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <utility>
#include <vector>

class App;
class Form;

// The windows of the program, each entered by its own unit, so that a new window is its unit and
// its line in the build: App makes the windows from here, the clock window's menu offers the
// entries they declare, and any window opens another by its name (App::openWindow) without its
// header. A unit enters its window at static initialisation:
//
//   [[maybe_unused]] static const bool entered =
//       windowregistry::enter<Tpozn>(QStringLiteral("Tpozn"), windowregistry::AfterFirstPaint, 10);
//
// (Not to be confused with the store file, which the program calls its registry too.)
namespace windowregistry {

// When App makes a window.
enum Made {
    // At the start, before the clock window is first shown: the windows a start may show.
    AtStart,
    // Right after the clock window's first paint, or sooner at the first way into one of them.
    AfterFirstPaint,
    // When something first opens it: a window most runs never open.
    AtFirstOpening,
};

// An item of the clock window's menu that opens the window.
struct MenuEntry {
    QString caption;  // in Slovak, as the menu shows it
    // The object name of the item it follows ("Najblizsie1", "Export1", ... or the object name
    // of another entry, which is its window's name); entries after the same item follow it in
    // the windows' order.
    QString after;
};

struct Window {
    QString name;  // the window's class name, by which it is opened
    Made made = AtFirstOpening;
    // Within a stage the windows are made in rising order (each reads at its creation what the
    // earlier ones have settled), and their menu entries follow it.
    int order = 0;
    Form* (*make)(App&) = nullptr;
    std::optional<MenuEntry> menu;
    // How App::openWindow opens it once it is made; null: shown, raised and activated.
    void (*open)(App&, Form&) = nullptr;
};

template <typename W>
Form* make(App& app) {
    return new W(app);
}

// Enters a window; true, for a static of its unit to hold. A name entered twice, two windows of
// one stage with the same order or a window without make stop the program: they are the build's
// mistake, and the windows' order would otherwise depend on the linker.
bool add(Window window);

// Enters the window class W, made with its constructor W(App&).
template <typename W>
bool enter(QString name, Made made, int order, std::optional<MenuEntry> menu = std::nullopt,
           void (*open)(App&, Form&) = nullptr) {
    return add(Window{std::move(name), made, order, make<W>, std::move(menu), open});
}

// Every window entered, by stage and order.
const std::vector<Window>& all();

// The window entered under name; null when there is none.
const Window* find(QStringView name);

}  // namespace windowregistry
