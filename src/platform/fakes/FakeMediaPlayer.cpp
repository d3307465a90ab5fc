#include "FakeMediaPlayer.h"

#include "platform/core/PlatformError.h"

#include <QFileInfo>

void FakeMediaPlayer::setWait(bool) { commands.append(QStringLiteral("wait")); }

void FakeMediaPlayer::setFileName(const QString& path) {
    name = path;
    commands.append(QStringLiteral("file:") + path);
}

void FakeMediaPlayer::open() {
    if (opened) close();
    commands.append(QStringLiteral("open"));
    if (failing.contains(name) || (checkFilesExist && !QFileInfo(name).isFile()))
        throw PlatformError(QStringLiteral(u"Zvuk „%1“ sa nedá prehrať.").arg(name));
    opened = true;
}

void FakeMediaPlayer::play() {
    commands.append(QStringLiteral("play"));
    if (opened) ++plays;
}

void FakeMediaPlayer::close() {
    commands.append(QStringLiteral("close"));
    opened = false;
}
