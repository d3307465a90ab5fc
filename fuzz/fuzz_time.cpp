// Typed times and time patterns: any text is read without a fault; a time that is read is a
// valid time of day; and for the patterns that locales use, the clock text of every time read
// reads back as that time.
#include "platform/core/TimeFormat.h"

#include <array>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

struct Format {
    const char* pattern;
    char16_t separator;
    const char16_t* am;
    const char16_t* pm;
};

constexpr std::array<Format, 8> formats{{
    {"%H:%M:%S", u':', u"AM", u"PM"},
    {"%I:%M:%S %p", u':', u"AM", u"PM"},
    {"%r", u':', u"dop.", u"odp."},
    {"%T", u':', u"", u""},
    {"%k.%M.%S", u'.', u"", u""},
    {"%H時%M分%S秒", u'時', u"午前", u"午後"},
    {"%p %l:%M:%S", u':', u"AM", u"PM"},
    {"%l:%M:%S %P", u':', u"a", u"p"},
}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (size < 1) return 0;
    const unsigned mode = data[0];
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)).left(64);

    if (mode < 0xF0) {
        const Format& f = formats[mode % formats.size()];
        const TimeFormat format(QString::fromUtf8(f.pattern), QChar(f.separator),
                                QString::fromUtf16(f.am), QString::fromUtf16(f.pm));
        const std::optional<QTime> t = format.parse(text);
        if (!t) return 0;
        check(t->isValid() && t->msec() == 0);
        check(format.parse(format.clockText(*t)) == t);
        return 0;
    }

    // The rest of the input is a pattern and a typed text: nothing may fault, whatever the
    // pattern, and a time read is valid.
    const qsizetype split = text.indexOf(QChar(u'|'));
    const QString pattern = split < 0 ? text : text.left(split);
    const QString typed = split < 0 ? QString() : text.mid(split + 1);
    const TimeFormat format(pattern, TimeFormat::separatorOf(pattern), QStringLiteral("AM"),
                            QStringLiteral("PM"));
    const QTime probe = QTime(0, 0).addSecs(int(mode) * 331);
    format.clockText(probe);
    if (const auto t = format.parse(typed)) check(t->isValid());
    if (const auto t = format.parse(format.clockText(probe))) check(t->isValid());
    return 0;
}
