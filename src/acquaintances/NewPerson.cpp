#include "NewPerson.h"

#include "platform/core/SoundChoice.h"

AcquaintanceTable::Record newPersonRecord() {
    AcquaintanceTable::Record r;
    r.dni = QStringLiteral("1");
    r.mesiace = QStringLiteral("1");
    r.v1 = QStringLiteral("0");
    r.v2 = QStringLiteral("0");
    r.meniny = QStringLiteral("0");
    r.postart = QStringLiteral("0");
    r.cest = noSoundText;
    r.zvk = QStringLiteral("0");
    return r;
}
