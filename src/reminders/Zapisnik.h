#pragma once

#include "ReminderTable.h"
#include "platform/gui/Form.h"

class App;
class QLabel;
class LineModel;
class RecordList;
class QPushButton;

// The reminder list window: lists, deletes, saves and discards the reminders of the model.
class Tpozn : public Form {
public:
    explicit Tpozn(App& app);

    QLabel* Label1 = nullptr;
    RecordList* ListBox1 = nullptr;
    QLabel* popis = nullptr;
    QPushButton* Button3 = nullptr;  // "&Pridať"
    QPushButton* Button2 = nullptr;  // "&Upraviť"
    QPushButton* Button4 = nullptr;  // "Z&mazať"
    QPushButton* zmazat = nullptr;   // "Zmazať &všetko"
    QPushButton* cancel = nullptr;   // "&Zrušiť"
    QPushButton* Button1 = nullptr;  // "U&ložiť zmeny"

    // "&Upraviť", "Z&mazať", "Zmazať &všetko" follow the list (the clock window's "Vymazať
    // všetky poznámky" follows the table through the model).
    void applyButtonRule();
    // The list box's lines are column poz again.
    void refreshList();

    void Button3Click();
    void Button2Click();
    void Button4Click();
    void zmazatClick();
    void Button1Click();
    void cancelClick();
    void ListBox1Click();
    void ListBox1DblClick();
    // Delete, Escape and Enter in the list; other keys do nothing here.
    void ListBox1KeyDown(int key);

protected:
    void FormShow() override;
    // Not while a save is under way: the window shows until its end.
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    // The model's reminders changed: a shown list follows, with row selected.
    void remindersChanged(int row);
    // The files changed from outside into a whole set while this window holds unsaved changes.
    void outsideChangeWhileEdited();
    // A save of this window's is under way: the caption says so and nothing can be done but wait.
    void showSaving(bool on);
    // The save ended: the window closes, or stays with the changes and says why.
    void saveEnded();
    int selectedIndex() const;
    void selectRow(int row);

    App& app;
    ReminderTable& table;
    LineModel* lines = nullptr;
    // Shown and following the model; not while it opens or closes, which refresh it themselves.
    bool following = false;
    bool savingHere = false;
};
