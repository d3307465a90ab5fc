#include "WindowManager.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace windowmanager {

namespace {

constexpr xcb_atom_t noAtom = 0;
constexpr xcb_window_t noWindow = 0;

QList<QPointer<QWidget>>& frontOrder() {
    static QList<QPointer<QWidget>> order;
    return order;
}

xcb_connection_t* x11Connection() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : noAtom;
}

xcb_window_t rootOf(xcb_connection_t* c) {
    const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    return it.rem > 0 ? it.data->root : noWindow;
}

// _NET_RESTACK_WINDOW as a pager sends it: the window manager raises the window in its layer
// whatever has the focus, and the focus stays where it is.
void restack(QWidget* window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window->isVisible() || !window->windowHandle()) return;
    const xcb_atom_t restackAtom = atom(c, "_NET_RESTACK_WINDOW");
    if (restackAtom == noAtom) return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window->winId());
    event.type = restackAtom;
    event.data.data32[0] = 2;  // source: a pager, i.e. on the user's behalf
    event.data.data32[1] = noWindow;
    event.data.data32[2] = XCB_STACK_MODE_ABOVE;
    xcb_send_event(c, 0, rootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

// The Motif window manager hints (_MOTIF_WM_HINTS): five 32-bit values.
struct MotifHints {
    uint32_t flags = 0;
    uint32_t functions = 0;
    uint32_t decorations = 0;
    int32_t inputMode = 0;
    uint32_t status = 0;
};
constexpr uint32_t hintFunctions = 1u << 0;
constexpr uint32_t functionAll = 1u << 0;
constexpr uint32_t functionResize = 1u << 1;
constexpr uint32_t functionMove = 1u << 2;
constexpr uint32_t functionMinimize = 1u << 3;
constexpr uint32_t functionMaximize = 1u << 4;
constexpr uint32_t functionClose = 1u << 5;

MotifHints readHints(xcb_connection_t* c, xcb_window_t window, xcb_atom_t hintsAtom) {
    MotifHints hints;
    const auto cookie = xcb_get_property(c, 0, window, hintsAtom, hintsAtom, 0, 5);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 20)
        std::memcpy(&hints, xcb_get_property_value(reply.get()), sizeof hints);
    return hints;
}

}  // namespace

void bringToFront(QWidget* window) {
    QList<QPointer<QWidget>>& order = frontOrder();
    order.removeIf([window](const QPointer<QWidget>& w) { return w.isNull() || w == window; });
    order.append(window);
    window->raise();
    restack(window);
    // A window that is being mapped just now is not yet the window manager's to restack; once it
    // is, it may have been placed below the window that has the focus. On a busy machine that can
    // take a while, so it is asked again a few times, as long as no newer window came to the front.
    for (const int ms : {200, 600, 1500, 3000})
        QTimer::singleShot(ms, window, [window] {
            const QList<QPointer<QWidget>>& now = frontOrder();
            if (!now.isEmpty() && now.last() == window) restack(window);
        });
}

QList<QWidget*> broughtToFront() {
    QList<QWidget*> out;
    for (const QPointer<QWidget>& w : frontOrder())
        if (w) out.append(w.data());
    return out;
}

void setMovable(QWidget* window, bool movable) {
    xcb_connection_t* c = x11Connection();
    // A window not yet created is told when it is shown.
    if (!c || !window->windowHandle()) return;
    const xcb_atom_t hintsAtom = atom(c, "_MOTIF_WM_HINTS");
    if (hintsAtom == noAtom) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    MotifHints hints = readHints(c, id, hintsAtom);
    if (!(hints.flags & hintFunctions) || (hints.functions & functionAll)) {
        // "All functions" (or none said): list them, since some window managers read only a
        // list, and the list is what can leave out the move.
        const Qt::WindowFlags flags = window->windowFlags();
        hints.functions = functionResize | functionMove;
        if (flags & Qt::WindowMinimizeButtonHint) hints.functions |= functionMinimize;
        if (flags & Qt::WindowMaximizeButtonHint) hints.functions |= functionMaximize;
        if (flags & Qt::WindowCloseButtonHint) hints.functions |= functionClose;
        hints.flags |= hintFunctions;
    }
    if (movable)
        hints.functions |= functionMove;
    else
        hints.functions &= ~functionMove;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, hintsAtom, hintsAtom, 32, 5, &hints);
    xcb_flush(c);
}

}  // namespace windowmanager
