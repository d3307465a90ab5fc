#pragma once

#include "AcquaintanceTable.h"

// The record of a new person as the editor opens it for adding: born on 1 January, announced on
// the day, no announcement times yet, no name day, no sound, nothing after the start. Whoever adds
// a person sets the name, the day and what else it knows on top of this.
AcquaintanceTable::Record newPersonRecord();
