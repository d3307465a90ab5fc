#pragma once

#include "platform/core/Clock.h"

// A clock that tests set and advance.
class FakeClock : public Clock {
public:
    QDateTime now() const override { return current; }
    void set(const QDateTime& t) { current = t; }
    void advanceSeconds(qint64 s) { current = current.addSecs(s); }
    void advanceMs(qint64 ms) { current = current.addMSecs(ms); }

private:
    QDateTime current{QDate(2007, 3, 5), QTime(12, 0, 0)};
};
