#pragma once

#include "platform/core/Registry.h"

#include <QMap>
#include <QSet>
#include <QVariant>

// An in-memory registry. Names are kept lower-cased for the case-insensitive match. Writes to a
// value in failingWrites throw as a failed registry write does.
class FakeRegistry : public Registry {
public:
    bool keyExists(const QString& key) override;
    void createKey(const QString& key) override;
    bool valueExists(const QString& key, const QString& name) override;
    QString readString(const QString& key, const QString& name) override;
    qint32 readInteger(const QString& key, const QString& name, qint32 def) override;
    void writeString(const QString& key, const QString& name, const QString& value) override;
    void writeInteger(const QString& key, const QString& name, qint32 value) override;
    bool deleteValue(const QString& key, const QString& name) override;

    // "key\name" of values whose write fails.
    QSet<QString> failingWrites;
    // "key\name" of values whose write is made but then reports UnconfirmedWrite, as one whose
    // folder sync fails does.
    QSet<QString> unconfirmedWrites;
    // Every write and delete, as "key\name=value" or "delete key\name", in order.
    QStringList log;

private:
    QMap<QString, QMap<QString, QVariant>> keys;  // lower-cased key -> lower-cased name -> value
};
