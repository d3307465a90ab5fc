#include "platform/core/SoundChoice.h"

#include "platform/core/ColumnText.h"
#include "platform/core/Dialogs.h"
#include "platform/core/MediaPlayer.h"

namespace soundchoice {

namespace {

const QString pathText = QStringLiteral(u"Cesta k zvuku");

}  // namespace

bool isNone(const QString& caption) { return caption.startsWith(u'Ž'); }

QString choose(Dialogs& dialogs) {
    const QString path =
        dialogs.openFile(QStringLiteral(u"Zvuk wav (*.wav)"), QStringLiteral(u"wav"));
    if (path.isEmpty()) return QString();
    // Refused here, while the user can still pick another file, rather than at O&K.
    if (const QString refusal = columntext::unstorableMessage(pathText, path); !refusal.isEmpty()) {
        dialogs.information(refusal +
                            QStringLiteral(u"\nZvoľte súbor, ktorého cesta ich neobsahuje."));
        return QString();
    }
    return path;
}

QString unstorablePathMessage(const QString& path) {
    const QString refusal = columntext::unstorableMessage(pathText, path);
    if (refusal.isEmpty()) return QString();
    return refusal + QStringLiteral(u"\nZvoľte iný zvukový súbor.");
}

void preview(MediaPlayer& player, const QString& path) {
    player.close();
    player.setFileName(path);
    player.open();
    player.play();
}

}  // namespace soundchoice
