#pragma once

#include "platform/core/MediaPlayer.h"
#include "platform/desktop/SoundOutput.h"
#include "platform/core/WavFile.h"

#include <QByteArray>
#include <memory>

// Plays WAV files through the sound server (QtMultimedia where it cannot be reached). The file is
// read and checked at open; the audio output is set up only at the first play, from the sound
// module (see SoundOutput.h), so QtMultimedia and the sound server's libraries are not loaded
// before a sound is played.
class QtMediaPlayer : public MediaPlayer {
public:
    QtMediaPlayer();
    ~QtMediaPlayer() override;

    void setWait(bool wait) override { waitFlag = wait; }
    void setFileName(const QString& path) override { name = path; }
    QString fileName() const override { return name; }
    void open() override;
    void play() override;
    void close() override;
    bool isOpen() const override { return opened; }

    // Whether the last play reached an audio output (false: no device, played silently).
    bool hasOutput() const { return output != nullptr; }
    // Whether the sound is being played right now.
    bool isPlaying() const;
    // How often playing has started from the beginning since the file was opened.
    int timesStarted() const { return starts; }

    // Whether the sound module can be found and loaded (it is, when it is, at this call).
    static bool soundModuleAvailable();

    // Largest file that open() accepts. The file is read and converted on the GUI thread, so this
    // bounds how long the clock can stand still (a 250 MB file took 2.5 s); a reminder's sound is
    // seconds long, and 32 MB is minutes of CD-quality sound.
    static constexpr qint64 maxFileSize = 32 * 1024 * 1024;

private:
    bool setUpOutput();

    QString name;
    bool waitFlag = false;
    bool opened = false;
    WavInfo info;
    QByteArray samples;
    std::unique_ptr<SoundOutput> output;
    bool outputTried = false;
    int starts = 0;
};
