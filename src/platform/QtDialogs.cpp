#include "QtDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The clock window stays on top of everything, so a box without that hint could open behind it.
enum class Buttons { Ok, YesNo, YesNoDefaultNo };

int runBox(QMessageBox::Icon icon, const QString& title, const QString& text, Buttons buttons) {
    QMessageBox box(icon, title, text, QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (buttons != Buttons::Ok) {
        QPushButton* yes = box.addButton(QStringLiteral(u"&Áno"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral(u"&Nie"), QMessageBox::NoRole);
        box.setDefaultButton(buttons == Buttons::YesNoDefaultNo ? no : yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? QMessageBox::Yes : QMessageBox::No;
    }
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return QMessageBox::Ok;
}

}  // namespace

QtDialogs::QtDialogs(QString applicationTitle)
    : title(std::move(applicationTitle)), lastFolder(QDir::homePath()) {}

void QtDialogs::information(const QString& text) {
    runBox(QMessageBox::Information, title, text, Buttons::Ok);
}

void QtDialogs::warning(const QString& text) {
    runBox(QMessageBox::Warning, title, text, Buttons::Ok);
}

bool QtDialogs::confirm(const QString& text) {
    return runBox(QMessageBox::Question, title, text, Buttons::YesNo) == QMessageBox::Yes;
}

bool QtDialogs::confirmDeletion(const QString& text) {
    return runBox(QMessageBox::Question, title, text, Buttons::YesNoDefaultNo) == QMessageBox::Yes;
}

void QtDialogs::plain(const QString& boxTitle, const QString& text) {
    runBox(QMessageBox::NoIcon, boxTitle, text, Buttons::Ok);
}

void QtDialogs::errorReport(const QString& text) {
    runBox(QMessageBox::Critical, title, text, Buttons::Ok);
}

QString QtDialogs::openFile(const QString& filter, const QString& defaultSuffix) {
    QFileDialog dialog(nullptr, QString(), lastFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    const QString file = dialog.selectedFiles().first();
    lastFolder = QFileInfo(file).absolutePath();
    return file;
}
