// The sound module: the audio output through QtMultimedia, loaded by the media player at its
// first play.
#include "SoundOutput.h"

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
        sink = std::make_unique<QAudioSink>(device, format);
        return true;
    }

    bool restart() override {
        if (!sink || sink->state() == QAudio::ActiveState) return false;
        // Idle means the samples have run out: the sound starts again from its beginning.
        sink->stop();
        buffer->close();
        if (!buffer->open(QIODevice::ReadOnly)) return false;
        sink->start(buffer.get());
        if (sink->error() != QAudio::NoError) {
            // An output that failed to start is treated as no output: silent, and no message.
            sink->stop();
        }
        return true;
    }

    bool isPlaying() const override { return sink && sink->state() == QAudio::ActiveState; }

    void stop() override {
        if (sink) sink->stop();
    }

private:
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<QAudioSink> sink;
};

}  // namespace

extern "C" Q_DECL_EXPORT SoundOutput* tolvena_create_sound_output() { return new QtSoundOutput; }
