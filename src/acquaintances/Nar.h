#pragma once

#include "platform/gui/Form.h"

#include <QList>
#include <QString>

class App;
class QLabel;
class QPushButton;
class QTimer;

// The announcement window: whose birthday or name day it is and how soon, with a repeating sound.
class Tnarod : public Form {
public:
    explicit Tnarod(App& app);

    bool PlaySound = false;

    QLabel* Label1 = nullptr;             // name
    QLabel* Label2 = nullptr;             // how soon
    QLabel* Label3 = nullptr;             // which anniversary
    QLabel* Label4 = nullptr;             // when a missed announcement was due
    QLabel* Label5 = nullptr;             // how many announcements wait their turn
    QPushButton* SpeedButton1 = nullptr;  // "OK"
    QTimer* Timer1 = nullptr;

    // What the main window's UkazNar does, completely: row r of the acquaintance table, the
    // birthday (true) or the name day, the lead code 0 to 3. While an announcement is shown, a new
    // one waits its turn and opens when the shown one closes. note says when a missed one was due.
    void announce(int r, bool birthday, int code, const QString& note = QString());
    // How many announcements wait their turn.
    int waitingCount() const { return static_cast<int>(waiting.size()); }

    void Timer1Timer();
    void SpeedButton1Click();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    struct Waiting {
        int row = 0;
        bool birthday = true;
        int code = 0;
        QString note;
    };
    void showAnnouncement(const Waiting& a);
    void updateInfo(const QString& note);

    App& app;
    QList<Waiting> waiting;
};
