#pragma once

#include "platform/core/MediaPlayer.h"

#include <QSet>
#include <QStringList>

// Records every command. open() fails (as the real player does for a bad file) for the file names
// in failing, and for a file that does not exist when checkFilesExist is set.
class FakeMediaPlayer : public MediaPlayer {
public:
    void setWait(bool wait) override;
    void setFileName(const QString& path) override;
    QString fileName() const override { return name; }
    void open() override;
    void play() override;
    void close() override;
    bool isOpen() const override { return opened; }

    QSet<QString> failing;
    bool checkFilesExist = false;
    QStringList commands;  // "wait", "file:<path>", "open", "play", "close"
    int plays = 0;

private:
    QString name;
    bool opened = false;
};
