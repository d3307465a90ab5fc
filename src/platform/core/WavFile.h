#pragma once

#include <QByteArray>
#include <QString>

// What a WAV file holds, checked before it is given to the audio output.
struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int formatTag = 0;      // 1 PCM, 3 IEEE float
    qint64 dataOffset = 0;  // where the samples start in the file
    qint64 dataSize = 0;    // bytes of samples
};

// Parses a RIFF/WAVE file's bytes. Returns an empty error when the file can be played, or a Slovak
// reason (not a WAV, truncated, an unsupported encoding) otherwise.
QString parseWav(const QByteArray& bytes, WavInfo* info);
