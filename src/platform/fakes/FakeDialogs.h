#pragma once

#include "platform/core/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Records every message and answers as the test told it: confirmations take the queued answers
// (Yes when none is queued), the file dialog the queued file names (cancel when none is queued).
// A confirmation of a deletion is recorded as a confirmation whose default button is No.
class FakeDialogs : public Dialogs {
public:
    enum class Kind { Information, Warning, Confirm, Plain, Error, OpenFile, SaveFile, Choice };
    enum class Button { None, Ok, Yes, No };
    struct Shown {
        Kind kind;
        QString text;                         // for Plain: the text; for OpenFile: the filter
        QString title;                        // Plain only
        Button defaultButton = Button::None;  // what Enter would press
        QStringList buttons;                  // Choice only, with chosenDefault
        int chosenDefault = -1;
    };

    void information(const QString& text) override;
    void warning(const QString& text) override;
    bool confirm(const QString& text) override;
    bool confirmDeletion(const QString& text) override;
    void plain(const QString& title, const QString& text) override;
    void errorReport(const QString& text) override;
    QString openFile(const QString& filter, const QString& defaultSuffix) override;
    QString saveFile(const QString& filter, const QString& defaultSuffix,
                     const QString& suggestedName) override;
    // Takes the queued answer, the button's index (the default button when none is queued).
    int choose(const QString& text, const QStringList& buttons, int defaultButton) override;

    QList<bool> confirmAnswers;   // taken from the front
    QStringList openFileAnswers;  // taken from the front; an empty string is a cancel
    QStringList saveFileAnswers;  // the same for the save-file dialog
    QList<int> chooseAnswers;     // taken from the front
    // Runs inside every box, as if the modal loop dispatched something meanwhile.
    std::function<void(const Shown&)> whileShown;

    QList<Shown> shown;
    QStringList texts() const;  // the texts of everything shown, in order
    QStringList texts(Kind kind) const;
    void clear() { shown.clear(); }

private:
    void record(Kind kind, Button defaultButton, const QString& text,
                const QString& title = QString());
    bool answer();
};
