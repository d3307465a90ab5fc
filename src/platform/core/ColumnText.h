#pragma once

#include <QString>
#include <optional>

// What a value of a column file may hold: one line of code page 1250 text. The editors clean and
// check their fields with these before a value is stored.
namespace columntext {

// Pasted text for a single-line field: every line break (CR LF counts as one) becomes a blank.
QString withoutLineBreaks(const QString& text);

// What of text a column file cannot hold, named for the user ("zalomenie riadka", „漢“, ...);
// empty when all of it can be stored.
QString unstorable(const QString& text);

// The refusal of a field whose text a column file cannot hold, e.g. "Meno obsahuje znaky, ktoré
// sa nedajú uložiť: „漢“."; empty when all of it can be stored.
QString unstorableMessage(const QString& what, const QString& text);

// The same for a time field's clock text, whose markers come from the desktop's time format.
QString unstorableTimeMessage(const QString& clockText);

// A stored value that stands for a whole number (blanks around it allowed); nullopt otherwise.
std::optional<int> number(const QString& text);

}  // namespace columntext
