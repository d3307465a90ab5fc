#pragma once

#include "platform/core/Shell.h"

#include <QObject>
#include <QStringList>
#include <memory>

class QScreen;

// The real desktop shell: opens addresses in the browser, finds the desktop's date and time
// settings and starts them without a shell, and tells when the screens change.
class DesktopShell : public Shell {
public:
    DesktopShell();
    ~DesktopShell() override;
    void setTaskbarClockVisible(bool visible) override;
    bool openUrl(const QString& url) override;
    QSize screenSize() const override;
    QList<QRect> availableGeometries() const override;
    bool openDateTimeSettings() override;
    void endProgram() override;

    // The date and time settings tools that are tried, in order: program and arguments.
    static QList<QStringList> dateTimeTools();

private:
    void watchScreen(QScreen* screen);
    void screensChanged();

    // Owns the connections to the screens, so that none outlives this shell.
    std::unique_ptr<QObject> context;
};
