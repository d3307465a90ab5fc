#include "platform/core/ColumnText.h"

#include "platform/core/Cp1250.h"

#include <QStringList>

namespace columntext {

namespace {

bool isLineBreak(char32_t c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028 ||
           c == 0x2029;
}

}  // namespace

QString withoutLineBreaks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') continue;
        out.append(isLineBreak(c.unicode()) ? QChar(u' ') : c);
    }
    return out;
}

QString unstorable(const QString& text) {
    QStringList names;
    bool lineBreak = false;
    for (char32_t c : text.toUcs4())
        if (isLineBreak(c)) lineBreak = true;
    if (lineBreak) names.append(QStringLiteral(u"zalomenie riadka"));
    for (char32_t c : cp1250::unencodable(text).toUcs4()) {
        if (isLineBreak(c)) continue;
        const QString one = QStringLiteral(u"„") + QString::fromUcs4(&c, 1) + QStringLiteral(u"“");
        if (!names.contains(one)) names.append(one);
    }
    return names.join(QStringLiteral(", "));
}

QString unstorableMessage(const QString& what, const QString& text) {
    const QString bad = unstorable(text);
    if (bad.isEmpty()) return QString();
    return what + QStringLiteral(u" obsahuje znaky, ktoré sa nedajú uložiť: ") + bad + u'.';
}

QString unstorableTimeMessage(const QString& clockText) {
    const QString refusal =
        unstorableMessage(QStringLiteral(u"Čas „%1“").arg(clockText), clockText);
    if (refusal.isEmpty()) return QString();
    return refusal + QStringLiteral(u"\nSkontrolujte formát času v nastaveniach systému.");
}

std::optional<int> number(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace columntext
