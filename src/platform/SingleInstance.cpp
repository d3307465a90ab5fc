#include "SingleInstance.h"

#include <QLocalServer>
#include <QLockFile>

SingleInstance::SingleInstance(const QString& n, const QString& dir, QObject* parent)
    : QObject(parent), name(n), runtimeDir(dir) {}
SingleInstance::~SingleInstance() = default;
bool SingleInstance::tryBecomeFirst() { return true; }
bool SingleInstance::sendRestore() { return false; }
