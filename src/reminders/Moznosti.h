#pragma once

#include "platform/Form.h"

class App;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The reminder editor "Možnosti": adds or edits one reminder of the table.
class Tmozn : public Form {
public:
    explicit Tmozn(App& app);

    // Set by the list window before it shows the editor.
    void setAddMode();
    void setEditMode(int recordNumber);  // 1-based

    QLabel* nadpis = nullptr;
    QLineEdit* poznamka = nullptr;
    QRadioButton* RadioButton4 = nullptr;  // inactive
    QRadioButton* RadioButton1 = nullptr;  // every day
    QRadioButton* RadioButton2 = nullptr;  // one weekday
    QRadioButton* RadioButton3 = nullptr;  // one day of the year
    QRadioButton* RadioButton5 = nullptr;  // work days or weekend
    QLineEdit* casy1 = nullptr;
    QLineEdit* casy2 = nullptr;
    QLineEdit* casy3 = nullptr;
    QLineEdit* casy4 = nullptr;
    QComboBox* dni = nullptr;
    QComboBox* ComboBox1 = nullptr;  // month
    QComboBox* ComboBox2 = nullptr;  // day
    QComboBox* ComboBox3 = nullptr;  // "týždeň" / "víkend"
    QCheckBox* CheckBox1 = nullptr;  // sound
    QLabel* Label9 = nullptr;        // sound file
    QPushButton* Button3 = nullptr;  // "Načítať zvuk..."
    QPushButton* Button4 = nullptr;  // "Prehrať zvuk"
    QCheckBox* postarte = nullptr;
    QPushButton* Button2 = nullptr;  // "&Zrušiť"
    QPushButton* Button1 = nullptr;  // "O&K"

    void Button1Click();
    void Button2Click();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    App& app;
};
