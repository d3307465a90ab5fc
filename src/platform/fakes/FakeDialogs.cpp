#include "FakeDialogs.h"

void FakeDialogs::record(Kind kind, const QString& text, const QString& title) {
    shown.append({kind, text, title});
    if (whileShown) whileShown(shown.last());
}

void FakeDialogs::information(const QString& text) { record(Kind::Information, text); }
void FakeDialogs::warning(const QString& text) { record(Kind::Warning, text); }
bool FakeDialogs::confirm(const QString& text) {
    record(Kind::Confirm, text);
    return confirmAnswers.isEmpty() ? true : confirmAnswers.takeFirst();
}
void FakeDialogs::plain(const QString& title, const QString& text) {
    record(Kind::Plain, text, title);
}
void FakeDialogs::errorReport(const QString& text) { record(Kind::Error, text); }
QString FakeDialogs::openFile(const QString& filter, const QString&) {
    record(Kind::OpenFile, filter);
    return openFileAnswers.isEmpty() ? QString() : openFileAnswers.takeFirst();
}

QStringList FakeDialogs::texts() const {
    QStringList out;
    for (const auto& s : shown) out.append(s.text);
    return out;
}

QStringList FakeDialogs::texts(Kind kind) const {
    QStringList out;
    for (const auto& s : shown)
        if (s.kind == kind) out.append(s.text);
    return out;
}
