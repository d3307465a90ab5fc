#pragma once

#include "platform/gui/Form.h"

class App;
class QLabel;
class QLineEdit;
class QPushButton;

// The first-run welcome: at every start it settles the profile; on a first run it asks for the
// data folder, creates it with its empty table files and brings the main window into service.
class TUvod : public Form {
public:
    explicit TUvod(App& app);

    // The controls below exist from the welcome's first opening on (buildControls): most starts
    // never show it.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn2 = nullptr;  // "OK"

    void BitBtn2Click();
    // Makes the controls, once; the first opening does it.
    void buildControls();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void FormCreate();
    // Shows the welcome asking for a folder (a first run, or a profile whose folder is not there).
    void openWelcome();
    void fitGreeting();
    void setUpFolder(const QString& path);
    void takeUpFoundFolder(const QString& path);
    void bringIntoService(const QString& path);
    void enterService(const QString& path);

    App& app;
    bool setUpDone = false;
    bool greetingFitted = false;
    // The recorded data folder that was missing at start (a disk not yet mounted, say): once it is
    // back, confirming it takes it up again instead of refusing it as existing.
    QString missingFolder;
};
