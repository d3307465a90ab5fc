#include "DataFolder.h"

namespace datafolder {

const QStringList& reminderFiles() {
    static const QStringList files{};
    return files;
}

const QStringList& acquaintanceFiles() {
    static const QStringList files{};
    return files;
}

void create(const QString&) {}

}  // namespace datafolder
