// Autostart entries from outside (written by the desktop's session tools or by hand): any bytes
// are read without a fault, and an entry that the program writes reads back as its Run value.
#include "platform/core/AutostartEntry.h"
#include "platform/core/PlatformError.h"

#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)autostart::entryDisabled(input);
    if (const std::optional<QString> value = autostart::runValueOfEntry(input))
        (void)autostart::parseRunValue(*value);

    const QString text = QString::fromUtf8(input);
    check(autostart::unescapeString(autostart::escapeString(text)) == text);

    // The input as a Run value: one the program may write reads back as itself, and as an entry
    // that is in force.
    QByteArray entry;
    try {
        entry = autostart::desktopEntry(text);
    } catch (const PlatformError&) {
        return 0;  // refused with a message: no program path, or one that cannot be an entry
    }
    check(!autostart::entryDisabled(entry));
    const std::optional<QString> back = autostart::runValueOfEntry(entry);
    check(back.has_value() && *back == text);
    return 0;
}
