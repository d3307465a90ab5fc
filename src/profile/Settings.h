#pragma once

#include "platform/gui/Form.h"

#include <array>
#include <memory>

class App;
class IniFile;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The settings window: the four options, the data folder with its move, the date-and-time
// settings and the program's name and version.
class Tnastavenia : public Form {
public:
    explicit Tnastavenia(App& app);
    ~Tnastavenia() override;

    QCheckBox* CheckBox1 = nullptr;  // "Schovávať &hodiny"
    QCheckBox* TCHstart = nullptr;   // "Spúšťať &Tolvena po štarte počítača"
    QCheckBox* CheckBox2 = nullptr;  // "Zafixovať hlavné &okno"
    QCheckBox* CheckBox3 = nullptr;  // "Zobrazovať &historické udalosti"
    QCheckBox* CheckBox4 = nullptr;  // "Udržiavať &kalendár tolvena.ics"
    QLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;       // "&Presunúť"
    QLabel* Label1 = nullptr;             // the program and its version
    QPushButton* SpeedButton1 = nullptr;  // "&Nastaviť čas"
    QPushButton* SpeedButton2 = nullptr;  // "&Zavrieť"
    std::array<QFrame*, 6> Bevels{};      // Bevel1 to Bevel6 around the two speed buttons

    void CheckBox1Click();
    void TCHstartClick();
    void CheckBox4Click();
    void Edit1Change();
    // "&Presunúť": the first click asks for the new folder, the second (caption "OK") moves the
    // data folder there.
    void ButtonXlick();
    void Button1Click();  // "&Nastaviť čas"
    void Button3Click();  // "&Zavrieť"

    // The editors ask this when a record is to be shown after start: while autostart is off it
    // asks whether to switch it on, and Yes checks TCHstart, which registers the program at once.
    // True when autostart is on afterwards.
    bool offerAutostart();

protected:
    void FormShow() override;
    void FormClose() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The constructor's groups: the option boxes, the data folder's row, the line at the foot.
    void buildOptionBoxes();
    void buildFolderRow();
    void buildFooter();
    void connectHandlers();
    void FormCreate();
    // The boxes show the model's options; a change of a box goes into them.
    void showOptions();
    void takeOptions();
    QString autostartCommand() const;
    void moveDataFolder(const QString& to);

    App& app;
    bool showingOptions = false;
};
