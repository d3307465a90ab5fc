#include "QtMediaPlayer.h"

#include <QAudioSink>
#include <QBuffer>

QtMediaPlayer::QtMediaPlayer() = default;
QtMediaPlayer::~QtMediaPlayer() = default;
void QtMediaPlayer::open() {}
void QtMediaPlayer::play() {}
void QtMediaPlayer::close() {}
bool QtMediaPlayer::setUpOutput() { return false; }
