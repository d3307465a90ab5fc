#include "CommandLineStart.h"

#include "CommandLine.h"
#include "Exchange.h"
#include "acquaintances/NameDayCalendar.h"
#include "app/App.h"
#include "app/Main.h"
#include "platform/core/DesktopRegistry.h"
#include "platform/core/Environment.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/core/TimeFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

namespace commandline {

namespace {

void print(std::FILE* to, const QString& text) {
    if (text.isEmpty()) return;
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
    std::fflush(to);
}

int finish(const Outcome& outcome) {
    print(stdout, outcome.output);
    print(stderr, outcome.errors);
    return outcome.exitCode;
}

}  // namespace

std::optional<int> runFromMain(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const Request request = parse(arguments, QDir::currentPath());
    switch (request.action) {
        case Action::Start:
            return std::nullopt;
        case Action::Help:
            return finish({0, helpText(), QString()});
        case Action::Version:
            return finish({0, versionText(), QString()});
        case Action::Refused:
            return finish({2, QString(), request.refusal + u'\n'});
        case Action::ImportVCard:
        case Action::ExportIcs:
            break;
    }

    // No display: the socket's notifier needs only the core application's event dispatcher.
    QCoreApplication core(argc, argv);
    Environment environment = Environment::fromSystem();
    SingleInstance instance(QStringLiteral(u"Vestrany"), environment.runtimeDir);
    if (!instance.tryBecomeFirst()) {
        if (!instance.failure().isEmpty())
            return finish({1, QString(), instance.failure() + u'\n'});
        if (!instance.sendRequest(encode(request)))
            return finish({1, QString(),
                           QStringLiteral(u"Tolvena je už spustený, ale požiadavku neprevzal. "
                                          u"Skúste to znova o chvíľu.\n")});
        return finish({0,
                       request.action == Action::ImportVCard
                           ? QStringLiteral(u"Tolvena je už spustený: vizitky mu boli odovzdané "
                                            u"a náhľad sa otvorí v ňom.\n")
                           : QStringLiteral(u"Tolvena je už spustený: kalendár zapíše on.\n"),
                       QString()});
    }
    // The lock is held until the end: no instance starts and loads the tables meanwhile.
    const std::unique_ptr<Registry> registry = makeDesktopRegistry(environment);
    const TimeFormat timeFormat = TimeFormat::fromSystem();
    const QDateTime now = QDateTime::currentDateTime();
    if (request.action == Action::ImportVCard) {
        const NameDayCalendar calendar(environment.shippedFile(QStringLiteral("mena.dat")));
        return finish(importCards(*registry, request.files, calendar, timeFormat,
                                  timeFormat.clockText(QTime(importAnnounceHour, 0)), now));
    }
    return finish(exportCalendar(*registry, request.files.first(), timeFormat, now));
}

void takeRequests(SingleInstance& instance, Exchange& exchange, App& app) {
    instance.setRequestHandler([&exchange, &app](const QByteArray& payload) {
        const std::optional<Request> request = decode(payload);
        if (!request) return false;
        // Taken now, done from the event loop: the sender waits only for the answer.
        QTimer::singleShot(0, app.Form1, [&exchange, &app, r = *request] {
            app.Form1->guard([&exchange, &r] {
                if (r.action == Action::ImportVCard)
                    exchange.importFiles(r.files);
                else
                    exchange.exportTo(r.files.first());
            });
        });
        return true;
    });
}

}  // namespace commandline
