#pragma once

#include <QString>

// The one media player that every part playing a WAV file shares.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    // Wait for the next command to finish before returning (kept for the callers' order of steps).
    virtual void setWait(bool wait) = 0;
    virtual void setFileName(const QString& path) = 0;
    virtual QString fileName() const = 0;
    // Closes an open file first. Checks that the file is a WAV that can be played; throws
    // PlatformError naming the file when it is missing, empty, truncated or not a WAV.
    virtual void open() = 0;
    // Starts playing; while it plays nothing changes; once it has reached the end it starts again
    // from the beginning. Without an open file nothing happens. Without an audio output it is
    // silent: no message box, only one line on the error output in a run.
    virtual void play() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};
