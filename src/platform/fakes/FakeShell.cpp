#include "FakeShell.h"
