#include "platform/sound/PulseOutput.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>

namespace {

pa_sample_format_t pulseFormatOf(const WavInfo& info) {
    if (info.formatTag == 3) return PA_SAMPLE_FLOAT32LE;  // the only float a WAV may hold here
    switch (info.bitsPerSample) {
        case 8:
            return PA_SAMPLE_U8;
        case 16:
            return PA_SAMPLE_S16LE;
        case 24:
        case 32:
            return PA_SAMPLE_S32LE;  // 24-bit samples arrive widened to 32
        default:
            return PA_SAMPLE_INVALID;
    }
}

}  // namespace

PulseOutput::~PulseOutput() {
    stop();
    if (connection) pa_simple_free(connection);
}

bool PulseOutput::connect(const WavInfo& info) {
    stop();
    if (connection) pa_simple_free(connection);
    connection = nullptr;
    pa_sample_spec layout{};
    layout.format = pulseFormatOf(info);
    layout.rate = static_cast<uint32_t>(std::max(info.sampleRate, 0));
    layout.channels = static_cast<uint8_t>(std::clamp(info.channels, 0, 255));
    if (info.channels > static_cast<int>(PA_CHANNELS_MAX) || !pa_sample_spec_valid(&layout))
        return false;
    // Written a twentieth of a second at a time into a buffer of a fifth of a second, so that
    // stop() is heard, and returns, almost at once.
    const int frame = static_cast<int>(pa_frame_size(&layout));
    chunkBytes = std::max(frame, static_cast<int>(layout.rate / 20) * frame);
    pa_buffer_attr buffer;
    buffer.maxlength = static_cast<uint32_t>(-1);
    buffer.tlength = static_cast<uint32_t>(4 * chunkBytes);
    buffer.prebuf = static_cast<uint32_t>(-1);
    buffer.minreq = static_cast<uint32_t>(-1);
    buffer.fragsize = static_cast<uint32_t>(-1);
    int error = 0;
    connection = pa_simple_new(nullptr, "Tolvena", PA_STREAM_PLAYBACK, nullptr, "Upozornenie",
                               &layout, nullptr, &buffer, &error);
    return connection != nullptr;
}

bool PulseOutput::start(const QByteArray* samples) {
    if (!connection || busy) return false;
    if (worker.joinable()) worker.join();  // the previous playing has ended
    stopping = false;
    busy = true;
    worker = std::thread([this, samples] { playAll(samples); });
    return true;
}

void PulseOutput::playAll(const QByteArray* samples) {
    int error = 0;
    bool ok = true;
    for (qsizetype at = 0; ok && !stopping && at < samples->size(); at += chunkBytes) {
        const qsizetype n = std::min<qsizetype>(chunkBytes, samples->size() - at);
        ok = pa_simple_write(connection, samples->constData() + at, static_cast<size_t>(n),
                             &error) == 0;
    }
    // Until the last sample is heard; the buffer is short, so a stop() meanwhile waits little.
    if (ok && !stopping) pa_simple_drain(connection, &error);
    busy = false;
}

void PulseOutput::stop() {
    stopping = true;
    if (worker.joinable()) worker.join();
    if (connection) {
        int error = 0;
        pa_simple_flush(connection, &error);
    }
    busy = false;
}
