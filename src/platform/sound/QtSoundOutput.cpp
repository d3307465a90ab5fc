// The sound module: the audio output straight to the sound server, or through QtMultimedia where
// that cannot be reached, loaded by the media player at its first play.
#include "platform/sound/PulseOutput.h"
#include "platform/desktop/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include <cstring>
#include <memory>

namespace {

QAudioFormat::SampleFormat sampleFormatOf(const WavInfo& info) {
    if (info.formatTag == 3) return QAudioFormat::Float;
    switch (info.bitsPerSample) {
        case 8:
            return QAudioFormat::UInt8;
        case 16:
            return QAudioFormat::Int16;
        default:
            return QAudioFormat::Int32;  // 24-bit samples were widened to 32 at open
    }
}

// The samples as 32-bit floats, for an output that does not take the file's own format.
QByteArray toFloat(const QByteArray& in, QAudioFormat::SampleFormat from) {
    QByteArray out;
    const char* s = in.constData();
    auto put = [&out](float f) { out.append(reinterpret_cast<const char*>(&f), sizeof f); };
    switch (from) {
        case QAudioFormat::UInt8:
            for (qsizetype i = 0; i < in.size(); ++i)
                put((float(static_cast<unsigned char>(s[i])) - 128.0f) / 128.0f);
            break;
        case QAudioFormat::Int16:
            for (qsizetype i = 0; i + 1 < in.size(); i += 2) {
                qint16 v;
                std::memcpy(&v, s + i, 2);
                put(float(v) / 32768.0f);
            }
            break;
        case QAudioFormat::Int32:
            for (qsizetype i = 0; i + 3 < in.size(); i += 4) {
                qint32 v;
                std::memcpy(&v, s + i, 4);
                put(float(double(v) / 2147483648.0));
            }
            break;
        default:
            return in;
    }
    return out;
}

class QtSoundOutput : public SoundOutput {
public:
    ~QtSoundOutput() override { stop(); }

    bool setUp(const WavInfo& info, QByteArray& samples) override {
        played = &samples;
        // A connection of our own first. The alert plays the sound again at the first tick after
        // it has ended, so it needs to know when the samples have been heard: Qt's output asks
        // the server for no latency of its own and tells the end by its state, which follows the
        // server's latency (two seconds by default: a half-second sound repeated every three
        // seconds), while ours asks for a short one and knows the end from its drain. It also
        // hears a server that came up after Qt gave up on it (Qt connects once per process).
        auto pulse = std::make_unique<PulseOutput>();
        if (pulse->connect(info)) {
            direct = std::move(pulse);
            return true;
        }
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return false;
        QAudioFormat format;
        format.setSampleRate(info.sampleRate);
        format.setChannelCount(info.channels);
        format.setSampleFormat(sampleFormatOf(info));
        if (!device.isFormatSupported(format)) {
            format.setSampleFormat(QAudioFormat::Float);
            if (!device.isFormatSupported(format)) return false;
            samples = toFloat(samples, sampleFormatOf(info));
        }
        buffer = std::make_unique<QBuffer>(&samples);
        outputDevice = device;
        outputFormat = format;
        return true;
    }

    bool restart() override {
        if (direct) return direct->start(played);
        if (!buffer || isPlaying()) return false;
        // Idle means the samples have run out: the sound starts again from its beginning. A
        // stopped sink started again plays less each time with the PulseAudio backend and stays
        // active and silent from the fifth start on, so every repetition gets a sink of its own.
        if (sink) sink->stop();
        sink = std::make_unique<QAudioSink>(outputDevice, outputFormat);
        buffer->close();
        if (!buffer->open(QIODevice::ReadOnly)) return false;
        sink->start(buffer.get());
        if (sink->error() != QAudio::NoError) {
            // An output that failed to start is treated as no output: silent, and no message.
            sink->stop();
        }
        return true;
    }

    bool isPlaying() const override {
        if (direct) return direct->isPlaying();
        return sink && sink->state() == QAudio::ActiveState;
    }

    void stop() override {
        if (direct) direct->stop();  // its thread reads the samples
        if (sink) sink->stop();
    }

private:
    const QByteArray* played = nullptr;
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<QAudioSink> sink;
    QAudioDevice outputDevice;
    QAudioFormat outputFormat;
    std::unique_ptr<PulseOutput> direct;
};

}  // namespace

extern "C" Q_DECL_EXPORT SoundOutput* tolvena_create_sound_output() { return new QtSoundOutput; }
