#include "DesktopTestSupport.h"
#include "platform/desktop/QtDialogs.h"
#include "platform/desktop/SlovakTranslations.h"
#include "platform/gui/WindowManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QTranslator>
#include <QTextLayout>
#include <QTreeView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// The boxes carry the application's title they were given.
const QString kTitle = QStringLiteral(u"Tolvena 1.7");

struct SeenBox {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    bool onTop = false;
    bool broughtToFront = false;  // raised over the program's other always-on-top windows
};

const QString pressEnter = QStringLiteral("<Enter>");
const QString pressAltA = QStringLiteral("<Alt+A>");

// Waits for the message box that the dialog call opens, notes what it shows and presses the
// button with the given text (or Escape when none is given, Enter for pressEnter).
void answerNextBox(SeenBox* seen, const QString& press) {
    QTimer::singleShot(0, [seen, press] {
        QMessageBox* box = nullptr;
        waitUntil([&] {
            box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box != nullptr;
        });
        if (!box) return;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->format = box->textFormat();
        seen->icon = box->icon();
        seen->onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen->broughtToFront = waitUntil(
            [box] {
                const QList<QWidget*> order = windowmanager::broughtToFront();
                return !order.isEmpty() && order.last() == box;
            },
            1000);
        if (box->defaultButton()) seen->defaultButton = box->defaultButton()->text();
        if (press == pressEnter || press == pressAltA) {
            for (QAbstractButton* b : box->buttons()) seen->buttons.append(b->text());
            if (press == pressEnter)
                QTest::keyClick(box, Qt::Key_Return);
            else {
                // A window's shortcut is heard only while the window is active, as on a desktop.
                QApplication::setActiveWindow(box);
                QTest::keyClick(box, Qt::Key_A, Qt::AltModifier);
            }
            // The shortcut presses the button the way a click does, after a short while.
            if (!waitUntil([box] { return !box->isVisible(); }, 2000)) box->reject();
            return;
        }
        QAbstractButton* target = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            seen->buttons.append(b->text());
            if (b->text() == press) target = b;
        }
        if (target)
            target->click();
        else
            box->reject();
    });
}

TEST(QtDialogs, ConfirmationAsksYesOrNoInSlovak) {
    QtDialogs dialogs(kTitle);
    const QString question =
        QStringLiteral(u"Znemožníte tým zobrazovanie pripomienok po štarte počítača. Pokračovať?");
    const struct {
        QString press;
        bool expected;
    } cases[] = {
        {QStringLiteral(u"&Áno"), true}, {QStringLiteral(u"&Nie"), false}, {QString(), false}};
    for (const auto& c : cases) {
        SeenBox seen;
        answerNextBox(&seen, c.press);
        EXPECT_EQ(dialogs.confirm(question), c.expected) << c.press.toStdString();
        EXPECT_EQ(seen.title, kTitle);
        EXPECT_EQ(seen.text, question);
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.buttons.size(), 2);
        EXPECT_TRUE(seen.buttons.contains(QStringLiteral(u"&Áno")));
        EXPECT_TRUE(seen.buttons.contains(QStringLiteral(u"&Nie")));
        EXPECT_TRUE(seen.onTop);
    }
}

TEST(QtDialogs, EnterAnswersYesExceptWhereYesDeletesData) {
    QtDialogs dialogs(kTitle);
    const QString deleteAll =
        QStringLiteral(u"Určite chcete zmazať všetky Pripomienky?\nAkcia sa nedá vrátiť.");
    const struct {
        bool deletes;
        QString press;
        QString defaultButton;
        bool expected;
    } cases[] = {
        {false, pressEnter, QStringLiteral(u"&Áno"), true},
        {true, pressEnter, QStringLiteral(u"&Nie"), false},
        {true, QStringLiteral(u"&Áno"), QStringLiteral(u"&Nie"), true},
        {true, QString(), QStringLiteral(u"&Nie"), false},
        // Alt+A as well as Alt+Á: a keyboard without "Á" can still answer yes.
        {false, pressAltA, QStringLiteral(u"&Áno"), true},
        {true, pressAltA, QStringLiteral(u"&Nie"), true},
    };
    for (const auto& c : cases) {
        SeenBox seen;
        answerNextBox(&seen, c.press);
        const bool answer =
            c.deletes ? dialogs.confirmDeletion(deleteAll) : dialogs.confirm(deleteAll);
        EXPECT_EQ(answer, c.expected) << c.deletes << c.press.toStdString();
        EXPECT_EQ(seen.defaultButton, c.defaultButton) << c.deletes;
        EXPECT_EQ(seen.text, deleteAll);
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.buttons, QStringList({QStringLiteral(u"&Áno"), QStringLiteral(u"&Nie")}));
        EXPECT_TRUE(seen.onTop);
        EXPECT_TRUE(seen.broughtToFront);
    }
}

TEST(QtDialogs, AQuestionOfItsOwnButtonsGivesTheOnePressed) {
    QtDialogs dialogs(kTitle);
    const QString question = QStringLiteral(u"Pripomienky sa medzitým zmenili.");
    const QStringList buttons{QStringLiteral(u"&Načítať ich"), QStringLiteral(u"Uložiť &moje"),
                              QStringLiteral(u"&Zrušiť")};
    const struct {
        QString press;
        int expected;
    } cases[] = {{buttons.at(0), 0}, {buttons.at(1), 1}, {pressEnter, 2}, {QString(), 2}};
    for (const auto& c : cases) {
        SeenBox seen;
        answerNextBox(&seen, c.press);
        EXPECT_EQ(dialogs.choose(question, buttons, 2), c.expected) << c.press.toStdString();
        EXPECT_EQ(seen.text, question);
        EXPECT_EQ(seen.buttons, buttons) << "in the order given";
        EXPECT_EQ(seen.defaultButton, buttons.at(2));
        EXPECT_TRUE(seen.onTop);
    }
}

TEST(QtDialogs, BoxesShowTheTextExactlyUnderTheirTitle) {
    QtDialogs dialogs(kTitle);
    // A line break shows as two lines, and markup-like text is shown as it is written.
    const QString text = QStringLiteral(u"Chybné zadanie času!\nSprávne: (HH:MM) <b>x</b> &amp;");
    const struct {
        std::function<void()> call;
        QString title;
        QMessageBox::Icon icon;
    } cases[] = {
        {[&] { dialogs.information(text); }, kTitle, QMessageBox::Information},
        {[&] { dialogs.warning(text); }, kTitle, QMessageBox::Warning},
        {[&] { dialogs.errorReport(text); }, kTitle, QMessageBox::Critical},
        {[&] { dialogs.plain(QStringLiteral("Vlastný titulok"), text); },
         QStringLiteral("Vlastný titulok"), QMessageBox::NoIcon},
    };
    for (const auto& c : cases) {
        SeenBox seen;
        answerNextBox(&seen, QStringLiteral("OK"));
        c.call();
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.text, text);
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, QStringList({QStringLiteral("OK")}));
        EXPECT_TRUE(seen.onTop);
    }
}

TEST(QtDialogs, AQuotedPathThatFitsALineIsNotBrokenAcrossTwo) {
    const QString path = QStringLiteral(u"/tmp/tolvena-data/data_pozn/poz.txt");
    const QString text = QStringLiteral(u"Súbor „%1“ sa nedá zapísať: disk je plný.").arg(path);
    const QString shown = keepPathsTogether(text);
    // What is read stays the same text.
    EXPECT_EQ(QString(shown).remove(QChar(u'\u2060')), text);
    EXPECT_EQ(keepPathsTogether(QStringLiteral(u"Meno „Ján Novák-Malý“ a 1/2")),
              QStringLiteral(u"Meno „Ján Novák-Malý“ a 1/2"));

    // A line with room for the quoted path but not for the word before it as well.
    const QFont font = QApplication::font();
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QStringLiteral(u"„%1“ ").arg(path)) + 2;
    const auto lineOfEachChar = [&](const QString& laidOut) {
        QTextLayout layout(laidOut, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<int> lines(laidOut.size(), -1);
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            for (int i = line.textStart(); i < line.textStart() + line.textLength(); ++i)
                lines[i] = line.lineNumber();
        }
        layout.endLayout();
        return lines;
    };
    const auto pathOnOneLine = [&](const QString& laidOut) {
        const QList<int> lines = lineOfEachChar(laidOut);
        const qsizetype start = laidOut.indexOf(u'„');
        const qsizetype end = laidOut.indexOf(u'“');
        return lines[start] == lines[end];
    };
    EXPECT_FALSE(pathOnOneLine(text));  // the fault the joiners mend
    EXPECT_TRUE(pathOnOneLine(shown));
}

TEST(QtDialogs, OpenFileGivesThePickedFileOrNothing) {
    QTemporaryDir dir;
    const QString wavFile = dir.path() + QStringLiteral(u"/zvonček.wav");
    QFile(wavFile).open(QIODevice::WriteOnly);
    QtDialogs dialogs(kTitle);
    for (const bool accept : {true, false}) {
        QString filter;
        QString suffix;
        QTimer::singleShot(0, [&] {
            QFileDialog* fd = nullptr;
            waitUntil([&] {
                fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                return fd != nullptr;
            });
            if (!fd) return;
            filter = fd->nameFilters().join(u';');
            suffix = fd->defaultSuffix();
            if (accept) {
                fd->setDirectory(dir.path());
                fd->selectFile(wavFile);
                static_cast<QDialog*>(fd)->accept();  // the dialog's own check of the file runs
            } else {
                fd->reject();
            }
        });
        const QString picked =
            dialogs.openFile(QStringLiteral("Zvuk wav (*.wav)"), QStringLiteral("wav"));
        EXPECT_EQ(picked, accept ? wavFile : QString());
        EXPECT_EQ(filter, QStringLiteral("Zvuk wav (*.wav)"));
        EXPECT_EQ(suffix, QStringLiteral("wav"));
    }
}

}  // namespace

namespace {

// Asked after every other catalogue: notes each text that none of them translates.
class UntranslatedTexts : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int) const override {
        const QString c = QString::fromLatin1(context);
        const QString s = QString::fromUtf8(source);
        // Key names, parsed for the dialog's shortcuts and never shown, and the layout
        // direction marker, which is no text.
        if (c != QStringLiteral("QShortcut") && !s.startsWith(QStringLiteral("Alt+")) &&
            s != QStringLiteral("QT_LAYOUT_DIRECTION"))
            missing.append(c + QStringLiteral(": ") + s +
                           (disambiguation
                                ? QStringLiteral(" (") + QString::fromUtf8(disambiguation) + u')'
                                : QString()));
        return QString();
    }
    mutable QStringList missing;
};

TEST(QtDialogs, TheFileDialogSpeaksSlovakWhateverTheLocale) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral(u"Zvonenia"));
    for (const auto& [name, bytes] :
         {std::pair{QStringLiteral(u"budík.wav"), 1}, std::pair{QStringLiteral(u"zvonček.wav"), 3},
          std::pair{QStringLiteral(u"fanfára.wav"), 4000}}) {
        QFile f(dir.path() + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
    }
    UntranslatedTexts untranslated;
    QCoreApplication::installTranslator(&untranslated);
    {
        SlovakTranslations slovak;
        ASSERT_TRUE(slovak.hasQtCatalogue()) << "qtbase_sk.qm (qt6-translations-l10n) is missing";
        ASSERT_TRUE(slovak.hasOwnCatalogue());
        QtDialogs dialogs(kTitle);
        QStringList buttons;
        QMap<QString, QStringList> rows;  // name: size, kind, date
        QTimer::singleShot(0, [&] {
            QFileDialog* fd = nullptr;
            waitUntil([&] {
                fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                return fd != nullptr;
            });
            if (!fd) return;
            fd->setDirectory(dir.path());
            // What the detail view shows, whatever model stands behind it.
            const QTreeView* view = fd->findChild<QTreeView*>();
            const QAbstractItemModel* list = view->model();
            waitUntil([&] { return list->rowCount(view->rootIndex()) == 4; });
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < list->rowCount(root); ++r) {
                QStringList cells;
                for (int c = 1; c < 4; ++c) cells << list->index(r, c, root).data().toString();
                rows[list->index(r, 0, root).data().toString()] = cells;
            }
            for (QAbstractButton* b : fd->findChildren<QAbstractButton*>())
                if (!b->text().isEmpty()) buttons << b->text();
            fd->reject();
        });
        EXPECT_EQ(dialogs.openFile(QStringLiteral("Zvuk wav (*.wav)"), QStringLiteral("wav")),
                  QString());
        EXPECT_TRUE(buttons.contains(QStringLiteral(u"Zrušiť")))
            << buttons.join(u'|').toStdString();
        EXPECT_TRUE(buttons.contains(QStringLiteral(u"&Otvoriť")) ||
                    buttons.contains(QStringLiteral(u"Otvoriť")))
            << buttons.join(u'|').toStdString();
        const QString today =
            QLocale(QLocale::Slovak, QLocale::Slovakia)
                .toString(QFileInfo(dir.path() + QStringLiteral(u"/budík.wav")).lastModified(),
                          QLocale::ShortFormat);
        ASSERT_EQ(rows.size(), 4) << QStringList(rows.keys()).join(u'|').toStdString();
        EXPECT_EQ(rows[QStringLiteral(u"Zvonenia")].mid(0, 2),
                  QStringList({QString(), QStringLiteral(u"Priečinok")}));
        EXPECT_EQ(rows[QStringLiteral(u"budík.wav")].value(0), QStringLiteral(u"1 bajt"));
        EXPECT_EQ(rows[QStringLiteral(u"zvonček.wav")].value(0), QStringLiteral(u"3 bajty"));
        EXPECT_EQ(rows[QStringLiteral(u"fanfára.wav")].value(0), QStringLiteral(u"3,91 KiB"));
        EXPECT_EQ(rows[QStringLiteral(u"budík.wav")].value(2), today);
    }
    QCoreApplication::removeTranslator(&untranslated);
    EXPECT_EQ(untranslated.missing, QStringList());
}

}  // namespace
