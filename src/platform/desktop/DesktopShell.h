#pragma once

#include "platform/core/Shell.h"

#include <QObject>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QScreen;
class StartedTool;

// The real desktop shell: opens addresses in the browser, finds the desktop's date and time
// settings and starts them without a shell, and tells when the screens change.
//
// A settings tool is started in a process group of its own and counts as opened when it is still
// running after windowWait, or has ended well before that (it handed over to a copy already
// running). One that fails is ended with everything it started; one still undecided when the shell
// goes is ended too. A tool that opened is left to the user and reaped when it ends.
class DesktopShell : public Shell {
public:
    DesktopShell();
    ~DesktopShell() override;
    void setTaskbarClockVisible(bool visible) override;
    bool openUrl(const QString& url) override;
    QSize screenSize() const override;
    QList<QRect> availableGeometries() const override;
    void openDateTimeSettings(std::function<void(bool opened)> done) override;
    void endProgram() override;

    // The date and time settings of the desktop named by XDG_CURRENT_DESKTOP (a list separated
    // by colons, first match wins) as program and arguments; empty for a desktop that has none
    // known to open. kdeSessionVersion tells Plasma 5 from Plasma 6.
    static QStringList dateTimeTool(const QString& currentDesktop,
                                    const QString& kdeSessionVersion);

    // How long a started tool must keep running to count as shown.
    std::chrono::milliseconds windowWait{1500};

private:
    void watchScreen(QScreen* screen);
    void screensChanged();
    void toolDecided(bool opened);
    void toolEnded(StartedTool* tool);

    // Owns the connections to the screens, so that none outlives this shell.
    std::unique_ptr<QObject> context;
    std::vector<std::unique_ptr<StartedTool>> tools;
    StartedTool* undecided = nullptr;
    std::vector<std::function<void(bool)>> waiting;  // the answers the undecided tool owes
};
