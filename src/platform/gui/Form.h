#pragma once

#include <QAccessible>
#include <QTimer>
#include <QWidget>
#include <functional>

class Dialogs;
class QScrollArea;

// Runs one handler of the program. An error it raises is shown through the standard error report
// and the handler ends at that point; the program goes on. No error may cross Qt's own code, so
// handlers that call each other call the unguarded methods directly: an error then ends the caller
// too. Only Qt's signals and events enter through a guard.
void runGuarded(Dialogs& dialogs, const std::function<void()>& handler);

// The same for a timer's handler, except that the error report is shown from the next turn of the
// event loop: Qt does not run a timer again while its handler is still running, so a report shown
// inside the handler would stop the clock and every alert for as long as its box is open.
void runGuardedReportingLater(Dialogs& dialogs, QObject* context,
                              const std::function<void()>& handler);

// A window of the program: created once at start, shown and hidden, never destroyed before exit.
// Show runs FormShow only when the window goes from hidden to visible; a close (close box, Alt+F4,
// closeForm()) asks FormCloseQuery, runs FormClose and hides the window. Every event handler runs
// inside runGuarded.
class Form : public QWidget {
public:
    Form(Dialogs& dialogs, QWidget* parent = nullptr);

    // Closes the window as its close box does; false when the close was refused.
    bool closeForm() { return close(); }

    Dialogs& dialogs() const { return dlg; }
    void guard(const std::function<void()>& handler) { runGuarded(dlg, handler); }

    // Sets the client area size and keeps it fixed (a single fixed border).
    void setFixedClientSize(int width, int height);

    // The title bars a window of the program has.
    enum class Frame {
        Closable,     // a title and a close box
        TitleOnly,    // a title and nothing to press: the window ends through its own buttons
        Borderless,   // no frame at all, over every other window (the alert and its kind)
        OnTopDialog,  // a dialog with a close box, over every other window
        Clock,        // the clock window: minimise and close, over every other window
    };
    // What every window sets up first: its title, its frame, its Tahoma font (fontPixels 0
    // keeps the default font) and its fixed client size.
    void setUpWindow(const QString& title, Frame frame, int fontPixels, QSize client);

    // What the window is to a screen reader: a frame (the clock window, the lists), a dialog (the
    // windows with a close box or only a title) or an alert (the borderless ones), set by
    // setUpWindow; a window that is a dialog in spite of its frame says so.
    QAccessible::Role accessibleRole() const { return role; }
    // The area that scrolls the window's controls when the window is larger than the screen it
    // opens on (a high scale factor on a small screen); null while it has always fitted.
    QScrollArea* scrollArea() const { return scroller; }
    void setAccessibleRole(QAccessible::Role accessibleRole) { role = accessibleRole; }

protected:
    virtual void FormShow() {}
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int stripHeight() const;
    // Puts the controls into the area below the title strip, at their places within it.
    void moveControlsBelowStrip();
    // Keeps the window within the usable part of its screen: at its own size where that fits,
    // else smaller, its controls in a scroll area, and placed wholly on the screen.
    void fitToScreen();

    Dialogs& dlg;
    QSize designedClient;
    QScrollArea* scroller = nullptr;
    // The title bar the window draws itself, above its controls, where the window manager's own
    // would show buttons that do nothing (windowmanager::forcesTitleButtons): the title and the
    // buttons the frame has. Null where the window manager's title bar serves.
    QWidget* strip = nullptr;
    // Holds the controls below the title strip, from the first show on.
    QWidget* body = nullptr;
    QAccessible::Role role = QAccessible::Window;
};

// Gives a box laid out by its layout (a message box) the title a Form draws itself where the
// window manager's title bar would show buttons that do nothing: its title and a close button,
// above its layout. Call it as the box is shown; where the window manager's title bar serves, or
// once the box has its own, it does nothing.
void giveOwnTitle(QWidget* box);

// Connects a signal to a handler that runs guarded, e.g.
//   connectGuarded(button, &QAbstractButton::clicked, this, [this] { Button1Click(); });
template <typename Handler>
void connectTimerGuarded(QTimer* timer, Form* form, Handler handler) {
    QObject::connect(timer, &QTimer::timeout, form,
                     [form, handler] { runGuardedReportingLater(form->dialogs(), form, handler); });
}

template <typename Sender, typename Signal, typename Handler>
void connectGuarded(Sender* sender, Signal signal, Form* form, Handler handler) {
    QObject::connect(sender, signal, form, [form, handler](auto&&...) { form->guard(handler); });
}
