#pragma once

#include "app/App.h"
#include "app/Main.h"
#include "platform/core/Platform.h"
#include "platform/fakes/TestPlatform.h"
#include "profile/Settings.h"

#include <QFile>
#include <QString>
#include <memory>
#include <ostream>

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i) *os << ", ";
        PrintTo(list[i], os);
    }
    *os << '}';
}

// A whole application on the fake platform, with a set-up data folder, so a test can prepare the
// profile before the windows are created and then drive the settings window.
struct SettingsSession {
    TestPlatform tp;
    QString data = tp.setUpProfile();
    std::unique_ptr<App> app;

    Tnastavenia& settings() const { return *app->nastavenia; }

    QString iniPath() const { return data + QStringLiteral("/vestrany.ini"); }
    void writeIni(const QByteArray& text) const {
        QFile file(iniPath());
        if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write vestrany.ini");
        file.write(text);
    }

    QString runCommand() const {
        return QLatin1Char('"') + tp.environment.executablePath + QStringLiteral("\" /min");
    }
    bool runValueExists() { return tp.registry.valueExists(regkeys::run, regkeys::runValue); }
    QString runValue() { return tp.registry.readString(regkeys::run, regkeys::runValue); }
    void setRunValue(const QString& value) {
        tp.registry.createKey(regkeys::run);
        tp.registry.writeString(regkeys::run, regkeys::runValue, value);
    }
    // Every write of the Run value since the log was last cleared.
    QStringList runWrites() const {
        QStringList out;
        const QString prefix =
            regkeys::run + QLatin1Char('\\') + regkeys::runValue + QLatin1Char('=');
        for (const QString& entry : tp.registry.log)
            if (entry.startsWith(prefix, Qt::CaseInsensitive)) out.append(entry.mid(prefix.size()));
        return out;
    }

    void start(Platform& platform) {
        app = std::make_unique<App>(platform, QStringList{});
        app->createWindows();
        app->showMainWindow();
    }
    void start() { start(tp.platform); }
};
