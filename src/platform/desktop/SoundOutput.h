#pragma once

#include "platform/core/WavFile.h"

#include <QByteArray>

// The audio output behind the media player. It lives in the sound module (libtolvena_sound), which
// links QtMultimedia and the sound server's libraries; the player loads it at the first play, so a
// start that plays nothing never loads them.
class SoundOutput {
public:
    SoundOutput() = default;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;
    virtual ~SoundOutput() = default;

    // Opens the default output for samples of info's format; samples may be converted in place
    // to a format the output takes, and must outlive the output. False: no usable output.
    virtual bool setUp(const WavInfo& info, QByteArray& samples) = 0;
    // Plays the samples from their beginning unless they are playing now; true when it started.
    virtual bool restart() = 0;
    virtual bool isPlaying() const = 0;
    virtual void stop() = 0;
};

// The module's one entry point: a new output, owned by the caller.
extern "C" using CreateSoundOutputFunction = SoundOutput * (*)();
#define TOLVENA_SOUND_OUTPUT_ENTRY "tolvena_create_sound_output"
