#pragma once

#include "platform/core/ColumnTable.h"

#include <QList>
#include <QString>

// The two tables' folders in the data folder and their column files, each file once: the tables,
// the data folder's set-up and move, and the tests' profiles all take them from here.
namespace tablefiles {

inline const QString reminderFolder = QStringLiteral("data_pozn");
inline const QString acquaintanceFolder = QStringLiteral("data_mena");

// In the order in which they are created, loaded, moved and deleted; it decides only which
// file an error names first.
const QList<ColumnTable::ColumnFile>& reminders();
const QList<ColumnTable::ColumnFile>& acquaintances();

// The file names alone, in the same order.
QStringList names(const QList<ColumnTable::ColumnFile>& files);

}  // namespace tablefiles
