#pragma once

#include "platform/gui/Form.h"

#include <QStringList>

class App;
class QCheckBox;
class QLabel;
class QPushButton;

// The event window: at start, one historical event of today from udalosti.txt, with the option
// to stop showing them.
class Thist : public Form {
public:
    explicit Thist(App& app);

    QLabel* Label2 = nullptr;             // "Historická udalosť na dnešok:"
    QLabel* Label1 = nullptr;             // the event
    QCheckBox* CheckBox1 = nullptr;       // "Zobrazovať historické udalosti"
    QPushButton* SpeedButton1 = nullptr;  // "OK"

    void SpeedButton1Click();

    // Today's events as read at creation; empty when the window was not to be shown.
    const QStringList& todaysEvents() const { return events; }

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void fitEventText();

    App& app;
    QStringList events;
};
