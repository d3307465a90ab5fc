#pragma once

#include "ReminderKind.h"
#include "ReminderTable.h"
#include "platform/gui/Form.h"

#include <functional>
#include <vector>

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
    ~Tmozn() override;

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

    QLabel* Label10 = nullptr;       // "Pripomienka:"
    QGroupBox* GroupBox3 = nullptr;  // every day
    QGroupBox* GroupBox1 = nullptr;  // one weekday
    QGroupBox* GroupBox2 = nullptr;  // one day of the year
    QGroupBox* GroupBox4 = nullptr;  // work days or weekend
    QGroupBox* GroupBox5 = nullptr;  // sound
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void CheckBox1Click();
    void postarteClick();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void RadioButton5Click();
    void ComboBox1Change();
    void vsetkof();
    // Checks and normalises time field n (1 to timedKindCount) as leaving it does.
    void kcasy(int n);
    // Validates the whole dialog; true when O&K may go on.
    bool kontrola();

    // Any kind's radio button and time field (none for Inactive), the named ones and those of a
    // kind without named controls alike.
    QRadioButton* kindButton(ReminderKind kind) const;
    QLineEdit* timeField(ReminderKind kind) const;

protected:
    void FormShow() override;
    void FormClose() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // One kind's part of the editor: the radio button that chooses it and, for a kind with a time,
    // the group box that choosing it enables, with the time field in it; and what the kind's own
    // controls show of a record, store in one, and show for a new one. The editor walks these
    // for everything that is the same for every kind.
    struct KindGroup {
        ReminderKind kind = ReminderKind::Inactive;
        QRadioButton* button = nullptr;
        QGroupBox* box = nullptr;
        QLineEdit* time = nullptr;
        std::function<void()> reset = nullptr;
        std::function<void(const ReminderTable::Record&)> load = nullptr;
        std::function<void(ReminderTable::Record&)> store = nullptr;
    };

    // The constructor's groups, top to bottom; each kind group below the last, so
    // buildKindGroups gives the top of the sound group.
    void buildNoteField();
    int buildKindGroups();
    void buildSoundGroup(int y);
    void buildButtons();
    void connectHandlers();
    void FormCreate();
    const KindGroup& group(ReminderKind kind) const;
    const KindGroup* timedGroup(int n) const;  // the kind of time field n
    void choose(ReminderKind kind);
    void casyExit(const KindGroup& g, Qt::FocusReason reason);
    void checkTime(const KindGroup& g);
    void fitTimeFields();
    void timeError(const KindGroup& g);
    bool storable();
    // Enter: O&K, as a click on it would press it (a time field being left is checked first).
    void confirmByKey();

    App& app;
    std::vector<KindGroup> kindGroups;  // in the order of ReminderKind
    bool editing = false;
    int recordNumber = 0;
    bool checkingTime = false;
};
