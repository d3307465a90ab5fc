#include "platform/desktop/QtDialogs.h"

#include "platform/gui/Form.h"
#include "platform/gui/WindowManager.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QEvent>
#include <QShortcut>
#include <QTreeView>

namespace {

// The file dialog's list writes sizes and dates in the system locale, which Qt reads from the
// environment once: English in a C or English session. This view of the list writes them the
// Slovak way.
class SlovakFileDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    static constexpr int sizeColumn = 1;
    static constexpr int dateColumn = 3;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == dateColumn)
            return slovak.toString(files->lastModified(source), QLocale::ShortFormat);
        if (index.column() == sizeColumn && !files->isDir(source))
            return sizeText(files->size(source));
        return QIdentityProxyModel::data(index, role);
    }

    // Below a kibibyte Qt's Slovak size has one plural for every number ("1 bajty").
    QString sizeText(qint64 bytes) const {
        if (bytes >= 1024) return slovak.formattedDataSize(bytes);
        if (bytes == 1) return QStringLiteral(u"1 bajt");
        if (bytes >= 2 && bytes <= 4) return QStringLiteral(u"%1 bajty").arg(bytes);
        return QStringLiteral(u"%1 bajtov").arg(bytes);
    }

private:
    QLocale slovak{QLocale::Slovak, QLocale::Slovakia};
};

// The clock window stays on top of everything, so a box without that hint could open behind it.
// Brings the dialog it watches over the program's other windows as it is shown; a message box
// (of one size, unlike the file dialog) also gets the title the program's windows draw.
class FrontWhenShown : public QObject {
public:
    explicit FrontWhenShown(bool messageBox = false) : messageBox(messageBox) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* dialog = static_cast<QWidget*>(watched);
            if (messageBox) giveOwnTitle(dialog);
            windowmanager::advertiseFixedSize(dialog);
            windowmanager::bringToFront(dialog);
        }
        return false;
    }

private:
    bool messageBox;
};

enum class Buttons { Ok, YesNo, YesNoDefaultNo };

int runBox(QMessageBox::Icon icon, const QString& title, const QString& text, Buttons buttons) {
    QMessageBox box(icon, title, keepPathsTogether(text), QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Over the alerts and announcements, which are always on top too.
    FrontWhenShown front(true);
    box.installEventFilter(&front);
    if (buttons != Buttons::Ok) {
        QPushButton* yes = box.addButton(QStringLiteral(u"&Áno"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral(u"&Nie"), QMessageBox::NoRole);
        box.setDefaultButton(buttons == Buttons::YesNoDefaultNo ? no : yes);
        box.setEscapeButton(no);
        // The mnemonic is Alt+Á, which a keyboard without that key cannot type: Alt+A says
        // "Áno" as well.
        auto* plainA = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_A), &box);
        QObject::connect(plainA, &QShortcut::activated, yes, &QPushButton::animateClick);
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

QString keepPathsTogether(const QString& text) {
    // Longer than this a path would not fit the box's line anyway, and is left to break.
    constexpr qsizetype longest = 60;
    constexpr QChar open(u'„');
    constexpr QChar close(u'“');
    constexpr QChar wordJoiner(u'\u2060');
    constexpr QChar noBreakSpace(u'\u00A0');
    QString out;
    out.reserve(text.size() + 16);
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype start = text.indexOf(open, at);
        const qsizetype end = start < 0 ? -1 : text.indexOf(close, start + 1);
        if (end < 0) break;
        const QStringView quoted = QStringView(text).mid(start + 1, end - start - 1);
        out += QStringView(text).mid(at, start + 1 - at);
        const bool path = quoted.startsWith(u'/') || quoted.startsWith(u'~');
        if (!path || quoted.size() > longest) {
            out += quoted;
        } else {
            for (const QChar c : quoted) {
                if (c == u' ') {
                    out += noBreakSpace;
                    continue;
                }
                out += c;
                // A line may break after these; the joiner holds the path together.
                if (c == u'/' || c == u'-' || c == u'.' || c == u'_') out += wordJoiner;
            }
        }
        out += close;
        at = end + 1;
    }
    out += QStringView(text).mid(at);
    return out;
}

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

int QtDialogs::choose(const QString& text, const QStringList& buttons, int defaultButton) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton);
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    FrontWhenShown front(true);
    box.installEventFilter(&front);
    QList<QPushButton*> pushes;
    // Roles only place the buttons; each keeps the place it is given, left to right.
    for (const QString& caption : buttons)
        pushes.append(box.addButton(caption, QMessageBox::ActionRole));
    if (pushes.isEmpty()) return -1;
    box.setDefaultButton(pushes.value(defaultButton, pushes.last()));
    box.setEscapeButton(pushes.last());
    box.exec();
    const qsizetype pressed = pushes.indexOf(static_cast<QPushButton*>(box.clickedButton()));
    return pressed < 0 ? static_cast<int>(pushes.size() - 1) : static_cast<int>(pressed);
}

QString QtDialogs::openFile(const QString& filter, const QString& defaultSuffix) {
    return pickFile(filter, defaultSuffix, QString(), true);
}

QString QtDialogs::saveFile(const QString& filter, const QString& defaultSuffix,
                            const QString& suggestedName) {
    return pickFile(filter, defaultSuffix, suggestedName, false);
}

QString QtDialogs::pickFile(const QString& filter, const QString& defaultSuffix,
                            const QString& suggestedName, bool existing) {
    QFileDialog dialog(nullptr, QString(), lastFolder, filter);
    dialog.setAcceptMode(existing ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(existing ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (!suggestedName.isEmpty()) dialog.selectFile(suggestedName);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    FrontWhenShown front;
    dialog.installEventFilter(&front);
    auto* details = new SlovakFileDetails(&dialog);
    dialog.setProxyModel(details);
    // Room for whole sizes, kinds and dates, the names taking what is left.
    dialog.resize(640, 400);
    if (auto* view = dialog.findChild<QTreeView*>()) {
        QHeaderView* header = view->header();
        for (int column = 1; column <= 3; ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        header->setStretchLastSection(false);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    const QString file = dialog.selectedFiles().first();
    lastFolder = QFileInfo(file).absolutePath();
    return file;
}
