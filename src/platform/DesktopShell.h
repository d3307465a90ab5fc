#pragma once

#include "Shell.h"

#include <QStringList>

// The real desktop shell: opens addresses in the browser, finds the desktop's date and time
// settings and starts them without a shell.
class DesktopShell : public Shell {
public:
    void setTaskbarClockVisible(bool visible) override;
    bool openUrl(const QString& url) override;
    QSize screenSize() const override;
    bool openDateTimeSettings() override;
    void endProgram() override;

    // The date and time settings tools that are tried, in order: program and arguments.
    static QList<QStringList> dateTimeTools();
};
