#pragma once

#include "platform/gui/Form.h"

#include <QString>

class App;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The quick reminder: one text and time of day, set from the tray menu and kept only while the
// program runs; the tick opens the alert with it every day at that time.
class TQuickNotice : public Form {
public:
    explicit TQuickNotice(App& app);

    QLabel* LabeledEdit1Label = nullptr;  // "Pripomienka:"
    QLineEdit* LabeledEdit1 = nullptr;    // the text
    QLabel* LabeledEdit2Label = nullptr;  // "Čas:"
    QLineEdit* LabeledEdit2 = nullptr;    // the time of day
    QPushButton* Button1 = nullptr;       // "OK"

    // Shows the dialog from the tray menu, centred and in front.
    void open();

    // Reads the time field; on success puts its clock text back into the field.
    bool kontrola();
    void Button1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    App& app;
};
