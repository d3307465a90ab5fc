#include "QtMediaPlayer.h"

#include "FileError.h"
#include "FileOps.h"
#include "PlatformError.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>

#include <cerrno>
#include <cstring>

namespace {

PlatformError openError(const QString& file, const QString& reason) {
    return PlatformError(
        QStringLiteral(u"Zvukový súbor „%1“ sa nedá otvoriť.\n%2").arg(file, reason));
}

QAudioFormat::SampleFormat sampleFormatOf(const WavInfo& info) {
    if (info.formatTag == 3) return QAudioFormat::Float;
    switch (info.bitsPerSample) {
        case 8:
            return QAudioFormat::UInt8;
        case 16:
            return QAudioFormat::Int16;
        default:
            return QAudioFormat::Int32;  // 24-bit samples are widened to 32 at open
    }
}

// QtMultimedia has no 24-bit sample format; each sample goes into the top of a 32-bit one.
QByteArray widen24(const QByteArray& in) {
    const qsizetype n = in.size() / 3;
    QByteArray out(n * 4, Qt::Uninitialized);
    const auto* s = reinterpret_cast<const unsigned char*>(in.constData());
    auto* d = reinterpret_cast<unsigned char*>(out.data());
    for (qsizetype i = 0; i < n; ++i) {
        d[4 * i] = 0;
        d[4 * i + 1] = s[3 * i];
        d[4 * i + 2] = s[3 * i + 1];
        d[4 * i + 3] = s[3 * i + 2];
    }
    return out;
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

}  // namespace

QtMediaPlayer::QtMediaPlayer() = default;

QtMediaPlayer::~QtMediaPlayer() {
    if (sink) sink->stop();
    direct.reset();  // its thread reads the samples
}

void QtMediaPlayer::open() {
    close();
    if (name.isEmpty()) throw openError(name, QStringLiteral(u"Nie je zadaný žiaden súbor."));
    // Read without waiting (a FIFO or a device would block the program here for good) and
    // only up to the size limit.
    const FileRead file = readRegularFile(name, maxFileSize);
    if (file.error == ENOENT) throw openError(name, QStringLiteral(u"Súbor neexistuje."));
    if (file.error == EFBIG)
        throw openError(name, QStringLiteral(u"Súbor je príliš veľký (najviac %1 MB).")
                                  .arg(maxFileSize / (1024 * 1024)));
    if (!file) throw openError(name, fileerror::cause(file.error));
    const QByteArray& bytes = file.bytes;
    WavInfo parsed;
    const QString reason = parseWav(bytes, &parsed);
    if (!reason.isEmpty()) throw openError(name, reason);
    info = parsed;
    samples = bytes.mid(info.dataOffset, info.dataSize);
    if (info.formatTag == 1 && info.bitsPerSample == 24) samples = widen24(samples);
    opened = true;
}

bool QtMediaPlayer::setUpOutput() {
    // Tried once per opened file: a machine without sound stays silent without asking again
    // every second.
    if (outputTried) return hasOutput();
    outputTried = true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return setUpDirectOutput();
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
    sink = std::make_unique<QAudioSink>(device, format);
    return true;
}

bool QtMediaPlayer::setUpDirectOutput() {
    auto output = std::make_unique<PulseOutput>();
    if (output->connect(info)) {
        direct = std::move(output);
        return true;
    }
    // Once per run: alerts stay silent until a sound server can be reached.
    static bool said = false;
    if (!said) {
        said = true;
        qWarning().noquote() << QStringLiteral(
            u"Tolvena: zvukový výstup nie je dostupný (chýba zvukový server), upozornenia sú "
            u"bez zvuku.");
    }
    return false;
}

void QtMediaPlayer::play() {
    if (!opened) return;
    if (!setUpOutput()) return;
    if (direct) {
        if (direct->start(&samples)) ++starts;
        return;
    }
    const QAudio::State state = sink->state();
    if (state == QAudio::ActiveState) return;
    // Idle means the samples have run out: the sound starts again from its beginning. A stopped
    // sink started again plays less each time with the PulseAudio backend and stays active and
    // silent from the fifth start on, so every repetition gets a sink of its own.
    sink->stop();
    if (starts > 0) sink = std::make_unique<QAudioSink>(outputDevice, outputFormat);
    buffer->close();
    if (!buffer->open(QIODevice::ReadOnly)) return;
    sink->start(buffer.get());
    ++starts;
    if (sink->error() != QAudio::NoError) {
        // An output that failed to start is treated as no output: silent, and no message.
        sink->stop();
    }
}

void QtMediaPlayer::close() {
    direct.reset();
    if (sink) sink->stop();
    sink.reset();
    buffer.reset();
    samples.clear();
    info = WavInfo();
    opened = false;
    outputTried = false;
    starts = 0;
}

bool QtMediaPlayer::isPlaying() const {
    if (direct) return direct->isPlaying();
    return sink && sink->state() == QAudio::ActiveState;
}
