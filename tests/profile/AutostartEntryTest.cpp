// The autostart box on the real registry of this desktop, which keeps the Run value as an XDG
// autostart entry: what the log-on session would start is read back from the file by the Desktop
// Entry rules, independently of how the entry was written.
#include "SettingsSession.h"
#include "platform/core/DesktopRegistry.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <optional>

namespace {

using Kind = FakeDialogs::Kind;

// The value of a key in the [Desktop Entry] group, with the string escapes undone. Throws on a
// backslash that is not one of them.
std::optional<QString> desktopEntryValue(const QString& fileText, const QString& key) {
    bool inGroup = false;
    std::optional<QString> found;
    for (const QString& line : fileText.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inGroup || line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.left(eq).trimmed() != key) continue;
        if (found) throw std::runtime_error("key given twice");
        const QString raw = line.mid(eq + 1).trimmed();
        QString value;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
                value += raw[i];
                continue;
            }
            const QChar next = raw[++i];
            if (next == QLatin1Char('s'))
                value += QLatin1Char(' ');
            else if (next == QLatin1Char('n'))
                value += QLatin1Char('\n');
            else if (next == QLatin1Char('t'))
                value += QLatin1Char('\t');
            else if (next == QLatin1Char('r'))
                value += QLatin1Char('\r');
            else if (next == QLatin1Char('\\'))
                value += QLatin1Char('\\');
            // As GLib's key-file reader does, which the desktop's launchers use.
            else
                throw std::runtime_error("not a string escape");
        }
        found = value;
    }
    return found;
}

// The program and arguments an Exec value starts. Throws on anything a launcher would read as
// something other than plain arguments: a field code, an unquoted reserved character, an open
// quote.
QStringList execArguments(const QString& exec) {
    const QString reserved = QStringLiteral("\"'\\><~|&;$*?#()`");
    QStringList args;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == QLatin1Char('%')) {
            if (i + 1 < exec.size() && exec[i + 1] == QLatin1Char('%')) {
                current += QLatin1Char('%');
                inArgument = true;
                ++i;
                continue;
            }
            throw std::runtime_error("field code in Exec");
        }
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\')) {
                if (i + 1 == exec.size()) throw std::runtime_error("backslash at the end");
                const QChar next = exec[++i];
                if (!QStringLiteral("\"`$\\").contains(next))
                    throw std::runtime_error("undefined escape in a quoted argument");
                current += next;
            } else {
                if (c == QLatin1Char('`') || c == QLatin1Char('$'))
                    throw std::runtime_error("unescaped ` or $ in a quoted argument");
                current += c;
            }
        } else if (c == QLatin1Char(' ')) {
            if (inArgument) args.append(current);
            current.clear();
            inArgument = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inArgument = true;
        } else {
            if (reserved.contains(c) || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
                throw std::runtime_error("reserved character outside quotes");
            current += c;
            inArgument = true;
        }
    }
    if (quoted) throw std::runtime_error("quote left open");
    if (inArgument) args.append(current);
    return args;
}

TEST(DesktopEntryReading, SplitsByTheQuotingRules) {
    EXPECT_EQ(execArguments(QStringLiteral(R"("/a b/c\"d\\e\$f\`g%%" /min)")),
              (QStringList{QStringLiteral("/a b/c\"d\\e$f`g%"), QStringLiteral("/min")}));
    EXPECT_EQ(execArguments(QStringLiteral("tolvena  /min")),
              (QStringList{QStringLiteral("tolvena"), QStringLiteral("/min")}));
    for (const char* bad : {R"(tolvena %f)", R"("a b)", R"(a$b)", R"("a$b")", R"("a\xb")"})
        EXPECT_THROW(execArguments(QString::fromUtf8(bad)), std::runtime_error) << bad;
    EXPECT_EQ(desktopEntryValue(QStringLiteral(R"([Desktop Entry]
Exec=a\sb\\\\$
[Other]
Exec=x
)"),
                                QStringLiteral("Exec")),
              QStringLiteral(R"(a b\\$)"));
    EXPECT_THROW(
        desktopEntryValue(QStringLiteral("[Desktop Entry]\nExec=a\\$\n"), QStringLiteral("Exec")),
        std::runtime_error);
}

// The whole program on the fake platform, except for the registry: the real one, in the test's
// own configuration folder.
struct RealRegistrySession {
    SettingsSession s;
    std::unique_ptr<Registry> registry;
    std::optional<Platform> platform;

    explicit RealRegistrySession(const QString& executablePath) {
        s.tp.environment.executablePath = executablePath;
        s.tp.environment.executableDir = executablePath.section(QLatin1Char('/'), 0, -2);
        registry = makeDesktopRegistry(s.tp.environment);
        registry->createKey(regkeys::program);
        registry->writeInteger(regkeys::program, regkeys::firstRunValue, 0);
        registry->writeString(regkeys::program, regkeys::pathValue, s.data);
        const Platform& p = s.tp.platform;
        platform.emplace(Platform{p.clock, p.timeFormat, p.dialogs, p.mediaPlayer, *registry,
                                  p.shell, p.trayIcon, p.environment});
    }
    void start() { s.start(*platform); }
    QString entryFile() const { return s.tp.environment.autostartFile(); }
    QString entryText() const {
        QFile file(entryFile());
        if (!file.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(file.readAll());
    }
};

TEST(SettingsAutostartOnThisDesktop, EntryStartsExactlyThisProgramWithMin) {
    QTemporaryDir base;
    const QStringList paths{
        base.path() + QStringLiteral("/Moje programy/tolvena"),
        base.path() +
            QStringLiteral(u"/it's \"quoted\" $HOME `id` 100% a\\b/čas (1); x & y/tol vena"),
        base.path() + QStringLiteral("/%f %u/tolvena %%"),
    };
    for (const QString& exe : paths) {
        SCOPED_TRACE(exe.toStdString());
        RealRegistrySession r(exe);
        r.start();
        Tnastavenia& w = r.s.settings();
        ASSERT_FALSE(w.TCHstart->isChecked());

        w.TCHstart->setChecked(true);

        ASSERT_TRUE(r.s.tp.dialogs.shown.isEmpty())
            << r.s.tp.dialogs.texts().join(u'\n').toStdString();
        const QString text = r.entryText();
        ASSERT_FALSE(text.isEmpty());
        EXPECT_EQ(desktopEntryValue(text, QStringLiteral("Type")), QStringLiteral("Application"));
        SCOPED_TRACE(text.toStdString());
        const std::optional<QString> exec = desktopEntryValue(text, QStringLiteral("Exec"));
        ASSERT_TRUE(exec);
        QStringList args;
        ASSERT_NO_THROW(args = execArguments(*exec)) << exec->toStdString();
        EXPECT_EQ(args, (QStringList{exe, QStringLiteral("/min")}));
        EXPECT_EQ(r.registry->readString(regkeys::run, regkeys::runValue),
                  QLatin1Char('"') + exe + QStringLiteral("\" /min"));

        // A later start finds it on, rewrites it unchanged and asks nothing.
        r.s.app.reset();
        r.start();
        EXPECT_TRUE(r.s.settings().TCHstart->isChecked());
        EXPECT_EQ(execArguments(desktopEntryValue(r.entryText(), QStringLiteral("Exec")).value()),
                  (QStringList{exe, QStringLiteral("/min")}));

        // Off with Yes: the entry is gone, so the session starts nothing.
        r.s.tp.dialogs.confirmAnswers = {true};
        r.s.settings().TCHstart->setChecked(false);
        EXPECT_FALSE(QFile::exists(r.entryFile()));
        EXPECT_FALSE(r.registry->valueExists(regkeys::run, regkeys::runValue));
        EXPECT_TRUE(r.s.tp.dialogs.texts(Kind::Error).isEmpty());
    }
}

TEST(SettingsAutostartOnThisDesktop, UnwritableAutostartFolderIsReportedAndTheBoxStaysOn) {
    QTemporaryDir base;
    RealRegistrySession r(base.path() + QStringLiteral("/bin/tolvena"));
    r.start();
    // A file where the autostart folder belongs: nothing can be written below it, whoever runs
    // the test.
    const QString folder = r.s.tp.environment.configHome + QStringLiteral("/autostart");
    QDir(folder).removeRecursively();
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }

    r.s.settings().TCHstart->setChecked(true);

    EXPECT_EQ(r.s.tp.dialogs.texts(Kind::Error).size(), 1);
    EXPECT_TRUE(r.s.settings().TCHstart->isChecked());
    EXPECT_FALSE(r.registry->valueExists(regkeys::run, regkeys::runValue));
}

}  // namespace
