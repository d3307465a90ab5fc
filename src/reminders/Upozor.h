#pragma once

#include "platform/gui/Form.h"

#include <QList>
#include <QString>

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
    QLabel* Label2 = nullptr;             // when a missed reminder was due
    QLabel* Label3 = nullptr;             // how many alerts wait their turn
    QPushButton* SpeedButton1 = nullptr;  // "&Deaktivovať pripomienku"
    QPushButton* SpeedButton2 = nullptr;  // "&Zobraziť aj nabudúce"
    QPushButton* SpeedButton3 = nullptr;  // "OK"
    QTimer* Timer1 = nullptr;

    // What the main window's UkazPozn does: the whole opening of a reminder alert for record
    // number n (1-based), including the restore of the application. While an alert is shown, a
    // new one waits its turn and opens when the shown one closes. note says when a missed
    // reminder was due.
    void openReminder(int n, const QString& note = QString());
    // The opening of a quick-reminder alert with its text; it waits its turn the same way.
    void openQuick(const QString& text, const QString& note = QString());
    // How many alerts wait their turn.
    int waitingCount() const { return static_cast<int>(waiting.size()); }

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
    struct Waiting {
        int mode = 1;
        quint64 key = 0;  // the reminder's record key
        QString text;     // the quick reminder's text
        QString note;
    };
    void showAlert();
    void showReminder(int n, const QString& note);
    void showQuick(const QString& text, const QString& note);
    void showNext();
    void updateInfo(const QString& note);
    void setTextColour(const QColor& colour);
    void showText(const QString& text);

    App& app;
    // The record the window showed, followed through deletions and reloads of the list, and the
    // RecordNo it was shown with.
    quint64 shownKey = 0;
    int shownRecordNo = 0;
    QList<Waiting> waiting;
};
