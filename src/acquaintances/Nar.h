#pragma once

#include "platform/Form.h"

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
    QPushButton* SpeedButton1 = nullptr;  // "OK"
    QTimer* Timer1 = nullptr;

    // What the main window's UkazNar does, completely: row r of the acquaintance table, the
    // birthday (true) or the name day, the lead code 0 to 3.
    void announce(int r, bool birthday, int code);

    void Timer1Timer();
    void SpeedButton1Click();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    App& app;
};
