#include "FakeTrayIcon.h"
