#pragma once

#include "platform/core/TrayIcon.h"

// A tray icon that only records its state; tests call onDoubleClick themselves.
class FakeTrayIcon : public TrayIcon {
public:
    bool available() const override { return trayAvailable; }
    void setHint(const QString& h) override { hint = h; }
    void show() override { shown = true; }
    void hide() override { shown = false; }
    bool isShown() const override { return shown; }

    bool trayAvailable = true;
    QString hint;
    bool shown = false;
};
