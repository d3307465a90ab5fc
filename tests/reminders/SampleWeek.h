#pragma once

#include <QDate>

// A week of March 2007, Monday to Sunday: the dates the schedule and description tests ask about.
inline const QDate monday(2007, 3, 5);
inline const QDate tuesday(2007, 3, 6);
inline const QDate wednesday(2007, 3, 7);
inline const QDate friday(2007, 3, 9);
inline const QDate saturday(2007, 3, 10);
inline const QDate sunday(2007, 3, 11);
