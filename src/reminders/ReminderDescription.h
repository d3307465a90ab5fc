#pragma once

#include "ReminderTable.h"

#include <QDateTime>
#include <QString>

class TimeFormat;

// The text under the reminder list: how the record is scheduled and, on a second line, when it
// fires next as seen from now. The record's time line is read with format. A record whose stored
// values cannot be described (a time that is no time, a day that is no weekday, a day and month
// that form no date) gets the first line only; one whose kind is unknown gets a line saying so.
QString describeReminder(const ReminderTable::Record& record, const QDateTime& now,
                         const TimeFormat& format);
