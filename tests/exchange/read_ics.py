"""Reads an iCalendar file with Python's icalendar and expands its rules with dateutil, a reader
that shares nothing with libical. Prints each occurrence in the year given as
"YYYY-MM-DD[ HH:MM:SS] SUMMARY", and each alarm as "alarm SUMMARY SECONDS DESCRIPTION", sorted."""
import datetime
import sys

import icalendar
from dateutil import rrule

path, year = sys.argv[1], int(sys.argv[2])
with open(path, 'rb') as f:
    calendar = icalendar.Calendar.from_ical(f.read())
lines = []
uids = set()
for event in calendar.walk('VEVENT'):
    uid = str(event['UID'])
    if uid in uids:
        sys.exit('UID twice: ' + uid)
    uids.add(uid)
    summary = str(event['SUMMARY'])
    start = event.decoded('DTSTART')
    timed = isinstance(start, datetime.datetime)
    if not timed:
        start = datetime.datetime(start.year, start.month, start.day)
    rule = rrule.rrulestr(event['RRULE'].to_ical().decode(), dtstart=start)
    for when in rule.between(datetime.datetime(year, 1, 1), datetime.datetime(year, 12, 31, 23, 59, 59),
                             inc=True):
        text = when.strftime('%Y-%m-%d %H:%M:%S') if timed else when.strftime('%Y-%m-%d')
        lines.append(text + ' ' + summary)
    for alarm in event.walk('VALARM'):
        lines.append('alarm %s %d %s' % (summary, int(alarm.decoded('TRIGGER').total_seconds()),
                                         alarm['DESCRIPTION']))
print('\n'.join(sorted(lines)))
