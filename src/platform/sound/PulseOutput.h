#pragma once

#include "platform/core/WavFile.h"

#include <QByteArray>
#include <atomic>
#include <thread>

struct pa_simple;

// A connection of its own to the sound server (PulseAudio, or PipeWire's PulseAudio service),
// made anew for each alert. It asks for a short latency and tells the end of a sound by its
// drain, when the last sample has been played, so that a repeated sound keeps its rhythm whatever
// latency the server runs at otherwise. Qt's audio backend connects to the server once, when the
// program first asks for sound, and never again: a server that starts after that (a log-in where
// the sound server comes up after the program) stays unheard through Qt, but not through this.
class PulseOutput {
public:
    PulseOutput() = default;
    ~PulseOutput();
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // Connects for samples in the format the file describes (24-bit samples already widened to
    // 32). False when there is no server to connect to or it refuses the format.
    bool connect(const WavInfo& info);
    // Plays the samples from the beginning on a thread of its own. They must stay unchanged until
    // stop(). Does nothing while the previous playing goes on; false then, or when not connected.
    bool start(const QByteArray* samples);
    // Whether the samples are still being played (written, or not yet heard to the end).
    bool isPlaying() const { return busy; }
    // Ends playing at once and waits for the thread.
    void stop();

private:
    void playAll(const QByteArray* samples);

    pa_simple* connection = nullptr;
    int chunkBytes = 0;
    std::thread worker;
    std::atomic<bool> busy{false};
    std::atomic<bool> stopping{false};
};
