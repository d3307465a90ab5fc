#pragma once

#include "platform/Form.h"

class App;
class QColor;
class QLabel;
class QPushButton;
class QTimer;

// The alert window: a due reminder's (or the quick reminder's) text blinking on black, its sound
// repeating, and the buttons that deactivate or keep the reminder.
class Tupoz : public Form {
public:
    explicit Tupoz(App& app);

    bool PlaySound = false;
    int RecordNo = 0;
    int Mode = 0;  // 1 reminder alert, 2 quick-reminder alert

    QLabel* Label1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // "&Deaktivovať pripomienku"
    QPushButton* SpeedButton2 = nullptr;  // "&Zobraziť aj nabudúce"
    QPushButton* SpeedButton3 = nullptr;  // "OK"
    QTimer* Timer1 = nullptr;

    // What the main window's UkazPozn does: the whole opening of a reminder alert for record
    // number n (1-based), including the restore of the application.
    void openReminder(int n);
    // The opening of a quick-reminder alert with its text.
    void openQuick(const QString& text);

    // The blink of the tick: red becomes yellow, anything else red.
    void blink();
    bool isRed() const;

    void Timer1Timer();
    void Button1Click();       // "&Zobraziť aj nabudúce"
    void Button2Click();       // "&Deaktivovať pripomienku"
    void SpeedButton3Click();  // "OK"

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void showAlert();
    void setTextColour(const QColor& colour);

    App& app;
    // The record the window showed, followed through deletions and reloads of the list, and the
    // RecordNo it was shown with.
    quint64 shownKey = 0;
    int shownRecordNo = 0;
};
