#pragma once

#include <QLocale>
#include <QTranslator>

// Makes Qt's own texts (the file dialog, standard buttons) and the file dialog's dates and file
// kinds Slovak whatever the user's locale: Qt's Slovak catalogue, our catalogue of what it lacks,
// and the Slovak locale as the default. Undone when it goes.
class SlovakTranslations {
public:
    SlovakTranslations();
    ~SlovakTranslations();
    SlovakTranslations(const SlovakTranslations&) = delete;
    SlovakTranslations& operator=(const SlovakTranslations&) = delete;

    // Whether each catalogue was found and installed.
    bool hasQtCatalogue() const { return qtLoaded; }
    bool hasOwnCatalogue() const { return ownLoaded; }

private:
    QTranslator qt;
    QTranslator own;
    bool qtLoaded = false;
    bool ownLoaded = false;
    QLocale previousDefault;
};
