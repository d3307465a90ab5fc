#include "platform/desktop/QtMediaPlayer.h"

#include "platform/core/FileError.h"
#include "platform/core/FileOps.h"
#include "platform/core/PlatformError.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLibrary>

#include <cerrno>
#include <cstring>

namespace {

PlatformError openError(const QString& file, const QString& reason) {
    return PlatformError(
        QStringLiteral(u"Zvukový súbor „%1“ sa nedá otvoriť.\n%2").arg(file, reason));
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

// The sound module, loaded once at the first play of the process and kept; null when it cannot
// be found, which leaves every play silent, as a machine without sound does.
CreateSoundOutputFunction soundModule() {
    static const CreateSoundOutputFunction create = []() -> CreateSoundOutputFunction {
        const QString bin = QCoreApplication::applicationDirPath();
        // Installed, the module is in the program's own library folder; in the build tree it is
        // beside the executables.
        for (const QString& path :
             {bin + QStringLiteral(u"/" TOLVENA_SOUND_MODULE_DIR "/libtolvena_sound.so"),
              bin + QStringLiteral(u"/libtolvena_sound.so")}) {
            if (!QFileInfo::exists(path)) continue;
            QLibrary library(path);
            if (auto f = reinterpret_cast<CreateSoundOutputFunction>(
                    library.resolve(TOLVENA_SOUND_OUTPUT_ENTRY)))
                return f;
        }
        return nullptr;
    }();
    return create;
}

}  // namespace

QtMediaPlayer::QtMediaPlayer() = default;

QtMediaPlayer::~QtMediaPlayer() {
    if (output) output->stop();
}

bool QtMediaPlayer::soundModuleAvailable() { return soundModule() != nullptr; }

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
    // every second, and the next alert tries again (a sound server may have come up since).
    if (outputTried) return output != nullptr;
    outputTried = true;
    if (const CreateSoundOutputFunction create = soundModule()) {
        output.reset(create());
        if (output && output->setUp(info, samples)) return true;
        output.reset();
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
    if (output->restart()) ++starts;
}

void QtMediaPlayer::close() {
    if (output) output->stop();
    output.reset();
    samples.clear();
    info = WavInfo();
    opened = false;
    outputTried = false;
    starts = 0;
}

bool QtMediaPlayer::isPlaying() const { return output && output->isPlaying(); }
