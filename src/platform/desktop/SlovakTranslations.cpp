#include "platform/desktop/SlovakTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

SlovakTranslations::SlovakTranslations() {
    // Installed after Qt's, ours is asked first; it holds only what Qt's lacks.
    qtLoaded =
        qt.load(QStringLiteral("qtbase_sk"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (qtLoaded) QCoreApplication::installTranslator(&qt);
    ownLoaded = own.load(QStringLiteral(":/tolvena/translations/tolvena_sk.qm"));
    if (ownLoaded) QCoreApplication::installTranslator(&own);
    // The file dialog names file kinds in the default locale's language. The clock's own texts
    // do not depend on it: they follow the C library's time format.
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
}

SlovakTranslations::~SlovakTranslations() {
    QLocale::setDefault(previousDefault);
    if (ownLoaded) QCoreApplication::removeTranslator(&own);
    if (qtLoaded) QCoreApplication::removeTranslator(&qt);
}
