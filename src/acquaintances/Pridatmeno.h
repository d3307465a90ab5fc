#pragma once

#include "NameDayCalendar.h"
#include "platform/gui/Form.h"

class App;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The acquaintance editor "Pridať meno": adds or changes one person of the acquaintance table,
// with the name day looked up in the calendar.
class Tmozn_sviat : public Form {
public:
    explicit Tmozn_sviat(App& app);

    // The list window's two ways in: fill the controls, then show the editor.
    void openForAdding();
    void openForEditing(int row);  // 0-based row of the table

    QLabel* Label3 = nullptr;  // "Pridať údaje" or "Upraviť údaje": the mode
    QLabel* Label4 = nullptr;  // "Meno:"
    QComboBox* mena = nullptr;
    QLabel* Label5 = nullptr;  // "Priezvisko:"
    QLineEdit* priez = nullptr;
    QLabel* Label6 = nullptr;        // "Dátum narodenia:"
    QComboBox* ComboBox2 = nullptr;  // day
    QComboBox* ComboBox3 = nullptr;  // month
    QLabel* Label1 = nullptr;        // "Upozorniť:"
    QComboBox* ComboBox5 = nullptr;  // birthday lead
    QLabel* Label8 = nullptr;        // "o"
    QLineEdit* Edit2 = nullptr;      // birthday time
    QCheckBox* CheckBox1 = nullptr;  // "&Upozorniť aj na meniny"
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label2 = nullptr;        // the name-day line
    QLabel* Label9 = nullptr;        // "Upozorniť:"
    QComboBox* ComboBox6 = nullptr;  // name-day lead
    QLabel* Label7 = nullptr;        // "o"
    QLineEdit* Edit3 = nullptr;      // name-day time
    QCheckBox* CheckBox3 = nullptr;  // "Upozornenie zvukom"
    QGroupBox* GroupBox5 = nullptr;
    QLabel* Label10 = nullptr;       // the sound file
    QPushButton* Button3 = nullptr;  // "Načítať zvuk..."
    QPushButton* Button4 = nullptr;  // "Prehrať zvuk"
    QCheckBox* CheckBox2 = nullptr;  // after start
    QPushButton* Button2 = nullptr;  // "&Zrušiť"
    QPushButton* Button1 = nullptr;  // "&OK"

    // The name day of the name box's name as a date key, empty when the calendar lacks it.
    QString datumMenin;

    void menaChange();
    void ComboBox3Change();
    void CheckBox1Click();
    void CheckBox3Click();
    void CheckBox2Click();
    void Button3Click();
    void Button4Click();
    void Button1Click();
    void Button2Click();
    // Checks the input in order; true when OK may go on.
    bool vsetkoOK();

protected:
    void FormShow() override;
    void FormClose() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The constructor's groups, top to bottom.
    void buildPersonFields();
    void buildNameDayGroup();
    void buildSoundGroupAndButtons();
    void setTabOrders();
    void connectHandlers();
    void FormCreate();
    void layOut();
    void listCalendarNames();
    void fitTimeFields();
    bool storable();
    void focusAndSelect(QWidget* field);
    void showNameDayTime();

    App& app;
    NameDayCalendar calendar;
    int editRow = -1;
    bool filling = false;  // the controls are being filled for adding or editing
    bool calendarNamesListed = false;
    bool laidOut = false;
};
