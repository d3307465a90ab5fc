#include "platform/core/AutostartEntry.h"
#include "platform/core/PlatformError.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A string value as the Desktop Entry rules read it: the escapes \s \n \t \r \\ undone.
// nullopt for a stray escape.
std::optional<QString> desktopString(const QString& fileValue) {
    QString value;
    for (qsizetype i = 0; i < fileValue.size(); ++i) {
        if (fileValue[i] != u'\\') {
            value += fileValue[i];
            continue;
        }
        if (++i == fileValue.size()) return std::nullopt;
        switch (fileValue[i].unicode()) {
            case u's':
                value += u' ';
                break;
            case u'n':
                value += u'\n';
                break;
            case u't':
                value += u'\t';
                break;
            case u'r':
                value += u'\r';
                break;
            case u'\\':
                value += u'\\';
                break;
            default:
                return std::nullopt;
        }
    }
    return value;
}

// A reader of Exec values written from the Desktop Entry rules alone, independent of the code
// under test: first the string escapes, then the quoting, then the field codes. nullopt when the
// value breaks a rule (a reserved character outside quotes, a field code, a stray escape).
std::optional<QStringList> desktopExecArguments(const QString& fileValue) {
    const std::optional<QString> unescaped = desktopString(fileValue);
    if (!unescaped) return std::nullopt;
    const QString& value = *unescaped;
    const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QStringList args;
    QString cur;
    bool quoted = false;
    bool started = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\') {
                if (++i == value.size() || !QStringLiteral("\"`$\\").contains(value[i]))
                    return std::nullopt;
                cur += value[i];
            } else if (c == u'`' || c == u'$') {
                return std::nullopt;  // must be escaped inside quotes
            } else {
                cur += c;
            }
        } else if (c == u' ') {
            if (started) args.append(cur);
            cur.clear();
            started = false;
        } else if (c == u'"') {
            if (started) return std::nullopt;  // quotes enclose a whole argument
            quoted = true;
            started = true;
        } else if (reserved.contains(c)) {
            return std::nullopt;
        } else {
            cur += c;
            started = true;
        }
    }
    if (quoted) return std::nullopt;
    if (started) args.append(cur);
    for (QString& a : args) {
        QString out;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a[i] != u'%') {
                out += a[i];
                continue;
            }
            if (++i == a.size() || a[i] != u'%') return std::nullopt;  // a field code
            out += u'%';
        }
        a = out;
    }
    return args;
}

QString keyOf(const QByteArray& entry, const QString& key) {
    for (const QString& line : QString::fromUtf8(entry).split(u'\n'))
        if (line.startsWith(key + u'=')) return line.mid(key.size() + 1);
    return QString();
}

QString execKeyOf(const QByteArray& entry) { return keyOf(entry, QStringLiteral("Exec")); }

TEST(AutostartEntry, ExecGivesBackExactlyTheProgramAndMin) {
    const char16_t* paths[] = {
        u"/usr/bin/tolvena",
        u"/opt/Tolvena 1.7/bin/tolvena",
        u"/home/jana/a\"b/tolvena",
        u"/home/$USER/bin/tolvena",
        u"/home/jana/a\\b/tolvena",
        u"/home/jana/100%/tolvena",
        u"/home/jana/%u %f/tolvena",
        u"/home/jana/`rm -rf ~`/tolvena",
        u"/home/jana/it's; a & b | c > d < e ~ * ? # ( )/tolvena",
        u"/home/jána/Dokumenty/Ťažký účet/tolvena",
        u"/a b\\\"c$d`e%f\\",
        u" /leading blank",
        u"/trailing blank ",
        u"/x\\\\s\\n",
    };
    for (const char16_t* p : paths) {
        const QString path = QString::fromUtf16(p);
        const QString runValue = u'"' + path + QStringLiteral("\" /min");
        const QByteArray entry = autostart::desktopEntry(runValue);
        const QString exec = execKeyOf(entry);
        const auto args = desktopExecArguments(exec);
        ASSERT_TRUE(args.has_value()) << "Exec=" << exec.toStdString();
        EXPECT_EQ(*args, QStringList({path, QStringLiteral("/min")}))
            << "Exec=" << exec.toStdString();
        EXPECT_TRUE(exec.startsWith(u'"'))
            << "the program is always quoted: " << exec.toStdString();
        // The desktop skips the entry at log-in once this program is gone.
        const QString tryExec = keyOf(entry, QStringLiteral("TryExec"));
        EXPECT_EQ(desktopString(tryExec), path) << "TryExec=" << tryExec.toStdString();
        EXPECT_EQ(autostart::runValueOfEntry(entry), runValue);
    }
}

TEST(AutostartEntry, EntryIsAnApplicationThatStartsAtLogOn) {
    const QString text =
        QString::fromUtf8(autostart::desktopEntry(QStringLiteral("\"/usr/bin/tolvena\" /min")));
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("[Desktop Entry]"));
    for (const char* line : {"Type=Application", "Name=Tolvena", "X-GNOME-Autostart-enabled=true",
                             "Exec=\"/usr/bin/tolvena\" /min", "TryExec=/usr/bin/tolvena"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    EXPECT_FALSE(text.contains(QStringLiteral("Hidden=true")));
}

TEST(AutostartEntry, RefusesProgramsThatCannotStandInAnEntry) {
    const char16_t* values[] = {
        u"\"/opt/a=b/tolvena\" /min",
        u"\"/opt/a\nb/tolvena\" /min",
        u"\"/opt/a\tb\" /min",
        u"\"/opt/a\rb\" /min",
        u"\"/opt/a\u0001b\" /min",
        u"\"/opt/a\u007fb\" /min",
        u"\"\" /min",
        u"",
        u"   ",
        u"\"/usr/bin/tolvena\" /m\nin",
    };
    for (const char16_t* v : values) {
        const QString value = QString::fromUtf16(v);
        try {
            autostart::desktopEntry(value);
            ADD_FAILURE() << "accepted: " << value.toStdString();
        } catch (const PlatformError& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
}

TEST(AutostartEntry, ParsesRunValues) {
    using autostart::Command;
    const struct {
        const char16_t* value;
        Command expected;
    } cases[] = {
        {u"\"/opt/t/tolvena\" /min", {QStringLiteral("/opt/t/tolvena"), {QStringLiteral("/min")}}},
        {u"\"/opt/Tolvena 1.7/tolvena\" /min",
         {QStringLiteral("/opt/Tolvena 1.7/tolvena"), {QStringLiteral("/min")}}},
        {u"/usr/bin/tolvena /min", {QStringLiteral("/usr/bin/tolvena"), {QStringLiteral("/min")}}},
        {u"  \"/a b\"   /min  ", {QStringLiteral("/a b"), {QStringLiteral("/min")}}},
        {u"\"/a b\"", {QStringLiteral("/a b"), {}}},
        {u"\"/a b", {QStringLiteral("/a b"), {}}},
        // The path is written unescaped between the marks, so it runs to the last mark: a path
        // holding marks cannot smuggle in an argument.
        {u"\"/a b\" \"/x y\" /min", {QStringLiteral("/a b\" \"/x y"), {QStringLiteral("/min")}}},
        {u"\"/x\" \"--opt\" /min", {QStringLiteral("/x\" \"--opt"), {QStringLiteral("/min")}}},
        {u"", {QString(), {}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(autostart::parseRunValue(QString::fromUtf16(c.value)), c.expected)
            << QString::fromUtf16(c.value).toStdString();
}

TEST(AutostartEntry, ArgumentsWithReservedCharactersAreQuotedToo) {
    const autostart::Command cmd{QStringLiteral("/usr/bin/tolvena"),
                                 {QStringLiteral("/min"), QStringLiteral("a b"),
                                  QStringLiteral("$x"), QStringLiteral("50%"), QString()}};
    const auto args = desktopExecArguments(autostart::execValue(cmd));
    ASSERT_TRUE(args.has_value());
    EXPECT_EQ(*args, QStringList({cmd.program}) + cmd.arguments);
}

TEST(AutostartEntry, StoredValueReadsBackExactly) {
    for (const char16_t* v : {u"\"/usr/bin/tolvena\" /min", u" \"/usr/bin/tolvena\"  /min ",
                              u"/usr/bin/tolvena", u"\"C:\\Program Files\\Tolvena\\t.exe\" /min"}) {
        const QString value = QString::fromUtf16(v);
        EXPECT_EQ(autostart::runValueOfEntry(autostart::desktopEntry(value)), value)
            << value.toStdString();
    }
}

TEST(AutostartEntry, EntryWrittenBySomeoneElseReadsAsItsCommandLine) {
    const struct {
        const char* entry;
        std::optional<QString> expected;
    } cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=\"/opt/x y/tolvena\" /min %U\n",
         QStringLiteral("\"/opt/x y/tolvena\" /min")},
        {"# made by hand\r\n[Desktop Entry]\r\nExec = /usr/bin/tolvena /min\r\n",
         QStringLiteral("\"/usr/bin/tolvena\" /min")},
        {"[Desktop Entry]\nExec=\"/opt/a\\\\\\\\b\" 100%%\n", QStringLiteral("\"/opt/a\\b\" 100%")},
        {"[Desktop Entry]\nName=Tolvena\n", QString()},
        {"[Other Group]\nExec=/usr/bin/x\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(autostart::runValueOfEntry(QByteArray(c.entry)), c.expected) << c.entry;
}

}  // namespace
