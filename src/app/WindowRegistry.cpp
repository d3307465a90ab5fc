#include "WindowRegistry.h"

#include <QtGlobal>
#include <algorithm>

namespace windowregistry {

namespace {

// Filled while the units' statics are initialised, in an order the linker chooses; held in a
// function so that it exists before the first of them.
std::vector<Window>& entered() {
    static std::vector<Window> windows;
    return windows;
}

bool ordered(const Window& a, const Window& b) {
    return a.made != b.made ? a.made < b.made : a.order < b.order;
}

}  // namespace

bool add(Window window) {
    const QByteArray name = window.name.toUtf8();
    if (window.name.isEmpty() || !window.make)
        qFatal("A window is entered without a name or a way to make it: %s", name.constData());
    if (find(window.name)) qFatal("The window %s is entered twice", name.constData());
    std::vector<Window>& windows = entered();
    for (const Window& other : windows)
        if (other.made == window.made && other.order == window.order)
            qFatal("The windows %s and %s have the same order", name.constData(),
                   other.name.toUtf8().constData());
    windows.insert(std::upper_bound(windows.begin(), windows.end(), window, ordered),
                   std::move(window));
    return true;
}

const std::vector<Window>& all() { return entered(); }

const Window* find(QStringView name) {
    for (const Window& window : entered())
        if (window.name == name) return &window;
    return nullptr;
}

}  // namespace windowregistry
