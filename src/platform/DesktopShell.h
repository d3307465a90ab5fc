#pragma once

#include "Shell.h"

// The real desktop shell: starts programs without a shell, opens addresses in the browser, finds
// the desktop's date and time settings.
class DesktopShell : public Shell {
public:
    void setTaskbarClockVisible(bool visible) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openUrl(const QString& url) override;
    QSize screenSize() const override;
    bool openDateTimeSettings() override;
    void endProgram() override;

    // The date and time settings tools that are tried, in order: program and arguments.
    static QList<QStringList> dateTimeTools();
};
