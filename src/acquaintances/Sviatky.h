#pragma once

#include "AcquaintanceTable.h"
#include "platform/gui/Form.h"

class App;
class QLabel;
class LineModel;
class RecordList;
class QPushButton;

// The acquaintance list window, over the model's acquaintances.
class Tsviat : public Form {
public:
    explicit Tsviat(App& app);

    QLabel* Label1 = nullptr;
    RecordList* ListBox1 = nullptr;
    QPushButton* Button1 = nullptr;  // "&Pridať"
    QPushButton* Button2 = nullptr;  // "&Upraviť"
    QPushButton* Button3 = nullptr;  // "&Zmazať"
    QPushButton* Button6 = nullptr;  // "Zmazať &všetko"
    QPushButton* Button4 = nullptr;  // "Z&rušiť"
    QPushButton* Button5 = nullptr;  // "U&ložiť zmeny"
    QPushButton* Button7 = nullptr;  // "Z v&izitiek...": people from contact files
    QPushButton* Button8 = nullptr;  // "Naj&bližšie": the next 30 days

    void Button1Click();  // add, in the editor
    void Button2Click();  // edit the selected person, in the editor
    void ListBox1DblClick();
    void Button6Click();  // delete all, with its confirmation

    void Button3Click();  // delete the selected line
    void Button4Click();  // cancel
    void Button5Click();  // save and close
    void Button7Click();  // import from vCard files, through the preview
    void Button8Click();  // the next 30 days
    // Delete, Escape and Enter in the list; other keys do nothing here.
    void ListBox1KeyDown(int key);

    // Rebuilds the list lines from the table.
    void refreshList();

    // "&Upraviť", "&Zmazať" and "Zmazať &všetko".
    void setEditButtonsEnabled(bool enabled);

protected:
    void FormShow() override;
    // Not while a save is under way: the window shows until its end.
    bool FormCloseQuery() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The model's acquaintances changed: a shown list follows, with row selected.
    void acquaintancesChanged(int row);
    // The files changed from outside into a whole set while this window holds unsaved changes.
    void outsideChangeWhileEdited();
    int selectedRow() const;
    // A save of this window's is under way: the caption says so and nothing can be done but wait.
    void showSaving(bool on);
    // The save ended: the window closes, or stays with the changes and says why.
    void saveEnded();

    App& app;
    AcquaintanceTable& table;
    LineModel* lines = nullptr;
    // Shown and following the model; not while it opens, which refreshes it itself.
    bool following = false;
    bool savingHere = false;
};
