#pragma once

#include "Upcoming.h"
#include "platform/gui/Form.h"

struct Platform;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTreeWidget;

// "Najbližšie": what the next days hold, a read-only list sorted by day.
class Tnajblizsie : public Form {
public:
    explicit Tnajblizsie(Platform& platform);

    // Shows the entries (upcoming::entries gives them), replacing what was shown.
    void open(const QList<upcoming::Entry>& entries);

    QLabel* Label1 = nullptr;          // "Najbližších 30 dní"
    QTreeWidget* ListView1 = nullptr;  // day, how soon, what, who, time
    QPushButton* Button1 = nullptr;    // "&Zavrieť"

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Platform& platform;
};
