#pragma once

#include <QString>
#include <QStringList>

// Every message box and file dialog of the program goes through here, so that tests can answer
// them and read what was said. Texts are shown exactly as given ("\n" is a line break).
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void information(const QString& text) = 0;  // OK
    virtual void warning(const QString& text) = 0;      // OK
    virtual bool confirm(const QString& text) = 0;      // Yes / No; true only for Yes
    // Yes / No for a question whose Yes deletes data: No is the default button, so that a
    // hurried Enter keeps the data. True only for Yes.
    virtual bool confirmDeletion(const QString& text) = 0;
    virtual void plain(const QString& title, const QString& text) = 0;  // OK, titled
    virtual void errorReport(const QString& text) = 0;                  // the standard error report
    // A question with its own buttons (captions with their & keys), left to right; gives the
    // index of the one pressed. Enter presses defaultButton; Escape and closing the box press the
    // last one, which is to be the choice that changes nothing.
    virtual int choose(const QString& text, const QStringList& buttons, int defaultButton) = 0;
    // The open-file dialog; filter e.g. "Zvuk wav (*.wav)". Empty when cancelled.
    virtual QString openFile(const QString& filter, const QString& defaultSuffix) = 0;
    // The save-file dialog, proposing suggestedName; it asks before an existing file is replaced.
    // Empty when cancelled.
    virtual QString saveFile(const QString& filter, const QString& defaultSuffix,
                             const QString& suggestedName) = 0;
};
