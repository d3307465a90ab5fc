#include "FakeDialogs.h"

void FakeDialogs::record(Kind kind, Button defaultButton, const QString& text,
                         const QString& title) {
    shown.append({kind, text, title, defaultButton, {}, -1});
    if (whileShown) whileShown(shown.last());
}

bool FakeDialogs::answer() { return confirmAnswers.isEmpty() ? true : confirmAnswers.takeFirst(); }

void FakeDialogs::information(const QString& text) { record(Kind::Information, Button::Ok, text); }
void FakeDialogs::warning(const QString& text) { record(Kind::Warning, Button::Ok, text); }
bool FakeDialogs::confirm(const QString& text) {
    record(Kind::Confirm, Button::Yes, text);
    return answer();
}
bool FakeDialogs::confirmDeletion(const QString& text) {
    record(Kind::Confirm, Button::No, text);
    return answer();
}
void FakeDialogs::plain(const QString& title, const QString& text) {
    record(Kind::Plain, Button::Ok, text, title);
}
void FakeDialogs::errorReport(const QString& text) { record(Kind::Error, Button::Ok, text); }
QString FakeDialogs::openFile(const QString& filter, const QString&) {
    record(Kind::OpenFile, Button::None, filter);
    return openFileAnswers.isEmpty() ? QString() : openFileAnswers.takeFirst();
}

QString FakeDialogs::saveFile(const QString& filter, const QString&, const QString&) {
    record(Kind::SaveFile, Button::None, filter);
    return saveFileAnswers.isEmpty() ? QString() : saveFileAnswers.takeFirst();
}

int FakeDialogs::choose(const QString& text, const QStringList& buttons, int defaultButton) {
    shown.append({Kind::Choice, text, QString(), Button::None, buttons, defaultButton});
    // Taken before the box "runs", so that a box opened from inside it takes the next answer.
    const int answer = chooseAnswers.isEmpty() ? defaultButton : chooseAnswers.takeFirst();
    if (whileShown) whileShown(shown.last());
    return answer;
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
