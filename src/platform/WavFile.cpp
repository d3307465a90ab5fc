#include "WavFile.h"

QString parseWav(const QByteArray&, WavInfo*) { return QStringLiteral("?"); }
