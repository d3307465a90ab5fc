#pragma once

#include "platform/core/Dialogs.h"

// The text as a box shows it: a path in „…“ that fits a line is not broken across two (a line may
// otherwise break after any "/"); longer paths and every other text are left as they are.
QString keepPathsTogether(const QString& text);

// The real message boxes and file dialog, with Slovak buttons, titled with the application's title.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QString applicationTitle);

    void information(const QString& text) override;
    void warning(const QString& text) override;
    bool confirm(const QString& text) override;
    bool confirmDeletion(const QString& text) override;
    void plain(const QString& title, const QString& text) override;
    void errorReport(const QString& text) override;
    int choose(const QString& text, const QStringList& buttons, int defaultButton) override;
    QString openFile(const QString& filter, const QString& defaultSuffix) override;
    QString saveFile(const QString& filter, const QString& defaultSuffix,
                     const QString& suggestedName) override;

private:
    // The file dialog of both: an existing file to open, or any name to save under.
    QString pickFile(const QString& filter, const QString& defaultSuffix,
                     const QString& suggestedName, bool existing);
    QString title;
    QString lastFolder;
};
