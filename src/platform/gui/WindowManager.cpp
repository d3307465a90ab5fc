#include "platform/gui/WindowManager.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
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

// Where the window manager has the window in its stack (_NET_CLIENT_LIST_STACKING, bottom to
// top): whether it manages the window yet, whether another of this program's shown windows is
// above it, and whether another program's window is above all of ours. Managed and nothing
// above it when that cannot be told.
struct Stacking {
    bool managed = true;
    bool oursAbove = false;
    bool othersOnTop = false;
};

Stacking stackingOf(QWidget* window) {
    Stacking result;
    xcb_connection_t* c = x11Connection();
    if (!c || !window->isVisible() || !window->windowHandle()) return result;
    const xcb_atom_t listAtom = atom(c, "_NET_CLIENT_LIST_STACKING");
    if (listAtom == noAtom) return result;
    const auto cookie = xcb_get_property(c, 0, rootOf(c), listAtom, XCB_ATOM_WINDOW, 0, 4096);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32) return result;
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    auto place = [&](const QWidget* w) {
        const auto id = static_cast<xcb_window_t>(w->winId());
        for (int i = count - 1; i >= 0; --i)
            if (ids[i] == id) return i;
        return -1;
    };
    const int own = place(window);
    result.managed = own >= 0;
    int highest = own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !other->windowHandle()) continue;
        const int at = place(other);
        if (at > own) result.oursAbove = true;
        highest = std::max(highest, at);
    }
    result.othersOnTop = count > 0 && highest < count - 1;
    return result;
}

// Set on a window once it has been restacked with the window manager managing it: a restack sent
// before that is lost.
const char* const restackedWhenManaged = "tolvenaRestackedWhenManaged";

// The Motif window manager hints (_MOTIF_WM_HINTS): five 32-bit values.
struct MotifHints {
    uint32_t flags = 0;
    uint32_t functions = 0;
    uint32_t decorations = 0;
    int32_t inputMode = 0;
    uint32_t status = 0;
};
constexpr uint32_t hintFunctions = 1u << 0;
constexpr uint32_t hintDecorations = 1u << 1;
constexpr uint32_t decorationAll = 1u << 0;
constexpr uint32_t decorationBorder = 1u << 1;
constexpr uint32_t decorationResize = 1u << 2;
constexpr uint32_t decorationMaximize = 1u << 6;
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

bool fixedSize(const QWidget* window) { return window->minimumSize() == window->maximumSize(); }

// "All functions" (or none said) as a list, since some window managers read only a list, and
// only a list can leave one out: what the window's flags and size allow.
void listFunctions(MotifHints& hints, const QWidget* window) {
    if ((hints.flags & hintFunctions) && !(hints.functions & functionAll)) return;
    const Qt::WindowFlags flags = window->windowFlags();
    hints.functions = functionMove;
    if (!fixedSize(window)) hints.functions |= functionResize;
    if (flags & Qt::WindowMinimizeButtonHint) hints.functions |= functionMinimize;
    if ((flags & Qt::WindowMaximizeButtonHint) && !fixedSize(window))
        hints.functions |= functionMaximize;
    if (flags & Qt::WindowCloseButtonHint) hints.functions |= functionClose;
    hints.flags |= hintFunctions;
}

// Reads the window's Motif hints with its functions listed, lets change alter them and writes
// them back; nothing where there is no X connection or the window is not created yet (it is
// told when it is shown).
template <typename Change>
void changeHints(QWidget* window, Change change) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window->windowHandle()) return;
    const xcb_atom_t hintsAtom = atom(c, "_MOTIF_WM_HINTS");
    if (hintsAtom == noAtom) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    MotifHints hints = readHints(c, id, hintsAtom);
    listFunctions(hints, window);
    change(hints);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, hintsAtom, hintsAtom, 32, 5, &hints);
    xcb_flush(c);
}

}  // namespace

void advertiseFixedSize(QWidget* window) {
    if (!fixedSize(window)) return;
    // Qt lists resizing for every framed window; a window of one size offers neither a resize
    // nor a maximise, by function or by button.
    changeHints(window, [](MotifHints& hints) {
        hints.functions &= ~(functionResize | functionMaximize);
        if ((hints.flags & hintDecorations) && !(hints.decorations & decorationAll))
            hints.decorations &= ~(decorationResize | decorationMaximize);
    });
}

namespace {

bool askForcesTitleButtons() {
    xcb_connection_t* c = x11Connection();
    if (!c) return false;
    const xcb_atom_t checkAtom = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t nameAtom = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8Atom = atom(c, "UTF8_STRING");
    if (checkAtom == noAtom || nameAtom == noAtom || utf8Atom == noAtom) return false;
    auto get = [c](xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
        return std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>(
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 64),
                                   nullptr),
            &std::free);
    };
    const auto check = get(rootOf(c), checkAtom, XCB_ATOM_WINDOW);
    if (!check || check->format != 32 || xcb_get_property_value_length(check.get()) < 4)
        return false;
    const auto manager = *static_cast<const xcb_window_t*>(xcb_get_property_value(check.get()));
    const auto name = get(manager, nameAtom, utf8Atom);
    if (!name || name->format != 8) return false;
    const QByteArray said(static_cast<const char*>(xcb_get_property_value(name.get())),
                          xcb_get_property_value_length(name.get()));
    return said.compare("Openbox", Qt::CaseInsensitive) == 0;
}

}  // namespace

bool forcesTitleButtons() {
    // Asked once: the program's windows look alike for the whole run.
    static const bool forces = askForcesTitleButtons();
    return forces;
}

void leaveTitleToWindow(QWidget* window) {
    changeHints(window, [](MotifHints& hints) {
        hints.flags |= hintDecorations;
        hints.decorations = decorationBorder;
    });
}

void bringToFront(QWidget* window) {
    QList<QPointer<QWidget>>& order = frontOrder();
    order.removeIf([window](const QPointer<QWidget>& w) { return w.isNull() || w == window; });
    order.append(window);
    // One already managed (reopened, or its count changed) needs no second go once it is.
    window->setProperty(restackedWhenManaged, stackingOf(window).managed);
    window->raise();
    restack(window);
    // A window that is being mapped just now is not yet the window manager's to restack, and on
    // a busy machine taking it on can take a while. Our other windows may come over it meanwhile
    // (one the window manager activates only once it is mapped). So, as long as no newer window
    // came to the front, it is restacked once it is managed, and again whenever another of our
    // windows is above it. Another program's window that came over them all since (a second
    // start's box) is left on top.
    for (const int ms : {200, 600, 1500, 3000, 5000})
        QTimer::singleShot(ms, window, [window] {
            const QList<QPointer<QWidget>>& now = frontOrder();
            if (now.isEmpty() || now.last() != window) return;
            const Stacking stacking = stackingOf(window);
            if (!stacking.managed) return;
            if (!window->property(restackedWhenManaged).toBool()) {
                window->setProperty(restackedWhenManaged, true);
                restack(window);
            } else if (stacking.oursAbove && !stacking.othersOnTop) {
                restack(window);
            }
        });
}

QList<QWidget*> broughtToFront() {
    QList<QWidget*> out;
    for (const QPointer<QWidget>& w : frontOrder())
        if (w) out.append(w.data());
    return out;
}

void setMovable(QWidget* window, bool movable) {
    changeHints(window, [movable](MotifHints& hints) {
        if (movable)
            hints.functions |= functionMove;
        else
            hints.functions &= ~functionMove;
    });
}

}  // namespace windowmanager
