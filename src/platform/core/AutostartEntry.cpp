#include "platform/core/AutostartEntry.h"

#include "platform/core/FileError.h"
#include "platform/core/PlatformError.h"

namespace autostart {

namespace {

bool isControl(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u < 0xa0);
}

bool isReserved(QChar c) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

// Quoting of one Exec argument; inside the quotes only these four keep a meaning.
QString quoteArgument(const QString& arg) {
    QString out = QStringLiteral("\"");
    for (const QChar c : arg) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        if (c == QLatin1Char('%')) out += QLatin1Char('%');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

QString plainArgument(const QString& arg) {
    QString out = arg;
    out.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return out;
}

// The arguments of an Exec value whose string escapes are already undone.
QStringList splitExec(const QString& exec) {
    QStringList args;
    QString cur;
    bool inArg = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size() &&
                       QStringLiteral("\"`$\\").contains(exec.at(i + 1))) {
                cur += exec.at(++i);
            } else {
                cur += c;
            }
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inArg) args.append(cur);
            cur.clear();
            inArg = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inArg = true;
        } else {
            cur += c;
            inArg = true;
        }
    }
    if (inArg) args.append(cur);
    // Field codes are expanded after the quotes are undone: %% is a percent sign, the others
    // stand for files and such that an autostart gives none of.
    for (QString& a : args) {
        QString out;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a.at(i) == QLatin1Char('%') && i + 1 < a.size()) {
                if (a.at(++i) == QLatin1Char('%')) out += QLatin1Char('%');
            } else {
                out += a.at(i);
            }
        }
        a = out;
    }
    args.removeAll(QString());
    return args;
}

void refuseControls(const QString& text) {
    for (const QChar c : text) {
        if (isControl(c))
            throw PlatformError(
                QStringLiteral(u"Príkaz „%1“ obsahuje riadiaci znak, ktorý položka automatického "
                               u"spustenia nemôže obsahovať.")
                    .arg(fileerror::shown(QString(text).replace(c, QLatin1Char('?')))));
    }
}

}  // namespace

Command parseRunValue(const QString& value) {
    Command cmd;
    qsizetype i = 0;
    const qsizetype n = value.size();
    auto skipBlanks = [&] {
        while (i < n && value.at(i).isSpace()) ++i;
    };
    // Quotation marks group a path or an argument with blanks; there is no escape inside them,
    // as in the command lines this value is written for.
    auto word = [&] {
        QString w;
        while (i < n && !value.at(i).isSpace()) {
            if (value.at(i) == QLatin1Char('"')) {
                ++i;
                while (i < n && value.at(i) != QLatin1Char('"')) w += value.at(i++);
                if (i < n) ++i;
            } else {
                w += value.at(i++);
            }
        }
        return w;
    };
    skipBlanks();
    // The program writes this value as "<path>" /min, and a path here may itself hold quotation
    // marks and blanks: the path runs from the first mark to the last, or a path such as
    // /x" "--opt would smuggle an argument into the entry.
    const qsizetype last = value.lastIndexOf(QLatin1Char('"'));
    if (i < n && value.at(i) == QLatin1Char('"') && last > i) {
        cmd.program = value.mid(i + 1, last - i - 1);
        i = last + 1;
        if (i < n && !value.at(i).isSpace()) cmd.program += word();
    } else {
        cmd.program = word();
    }
    skipBlanks();
    while (i < n) {
        cmd.arguments.append(word());
        skipBlanks();
    }
    return cmd;
}

QString execValue(const Command& command) {
    if (command.program.isEmpty())
        throw PlatformError(QStringLiteral(u"Príkaz na spustenie neobsahuje cestu k programu."));
    refuseControls(command.program);
    // The program may not hold '=' by the Desktop Entry rules, quoted or not.
    if (command.program.contains(QLatin1Char('=')))
        throw PlatformError(QStringLiteral(u"Cesta k programu „%1“ obsahuje znak „=“, ktorý "
                                           u"položka automatického spustenia nedovoľuje.")
                                .arg(fileerror::shown(command.program)));
    QString exec = quoteArgument(command.program);
    for (const QString& arg : command.arguments) {
        refuseControls(arg);
        bool needsQuotes = arg.isEmpty();
        for (const QChar c : arg)
            needsQuotes = needsQuotes || isReserved(c) || c == QLatin1Char('=');
        exec += QLatin1Char(' ');
        exec += needsQuotes ? quoteArgument(arg) : plainArgument(arg);
    }
    return escapeString(exec);
}

QByteArray desktopEntry(const QString& runValue) {
    refuseControls(runValue);
    const Command command = parseRunValue(runValue);
    const QString exec = execValue(command);
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=Tolvena\n");
    text += QStringLiteral(u"Comment=Pripomienkovač\n");
    text += QStringLiteral("Exec=") + exec + QLatin1Char('\n');
    // Once the program is removed, the desktop skips the entry instead of failing at every log-in.
    text += QStringLiteral("TryExec=") + escapeString(command.program) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    text += QStringLiteral("X-Tolvena-Run-Value=") + escapeString(runValue) + QLatin1Char('\n');
    return text.toUtf8();
}

bool entryDisabled(const QByteArray& entry) {
    bool inGroup = false;
    for (QString line : QString::fromUtf8(entry).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            inGroup = t == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        if (!inGroup || eq < 0) continue;
        const QString key = t.left(eq).trimmed();
        const QString value = t.mid(eq + 1).trimmed();
        if (key == QStringLiteral("Hidden") && value == QStringLiteral("true")) return true;
        if (key == QStringLiteral("X-GNOME-Autostart-enabled") && value == QStringLiteral("false"))
            return true;
    }
    return false;
}

std::optional<QString> runValueOfEntry(const QByteArray& entry) {
    const QStringList lines = QString::fromUtf8(entry).split(QLatin1Char('\n'));
    bool inGroup = false;
    bool sawGroup = false;
    std::optional<QString> stored;
    std::optional<QString> exec;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('#'))) continue;
        if (t.startsWith(QLatin1Char('['))) {
            inGroup = t == QStringLiteral("[Desktop Entry]");
            sawGroup = sawGroup || inGroup;
            continue;
        }
        if (!inGroup) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1);
        while (value.startsWith(QLatin1Char(' '))) value.remove(0, 1);
        if (key == QStringLiteral("X-Tolvena-Run-Value") && !stored)
            stored = unescapeString(value);
        else if (key == QStringLiteral("Exec") && !exec)
            exec = unescapeString(value);
    }
    if (!sawGroup) return std::nullopt;
    if (stored) return stored;
    if (!exec) return QString();
    // An entry that someone else wrote: its command line in the Run value's own form.
    const QStringList args = splitExec(*exec);
    if (args.isEmpty()) return QString();
    QString value = QLatin1Char('"') + args.first() + QLatin1Char('"');
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        value += QLatin1Char(' ');
        value += a.contains(QLatin1Char(' ')) ? QLatin1Char('"') + a + QLatin1Char('"') : a;
    }
    return value;
}

QString escapeString(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char(' ') && i == 0)
            out += QStringLiteral("\\s");  // a leading blank would be taken for layout
        else
            out += c;
    }
    return out;
}

QString unescapeString(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= value.size()) {
            out += c;
            continue;
        }
        const QChar e = value.at(++i);
        switch (e.unicode()) {
            case 's':
                out += QLatin1Char(' ');
                break;
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            case '\\':
                out += QLatin1Char('\\');
                break;
            default:
                out += QLatin1Char('\\');
                out += e;
        }
    }
    return out;
}

}  // namespace autostart
