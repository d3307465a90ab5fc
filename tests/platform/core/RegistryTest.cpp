#include "platform/core/AutostartEntry.h"
#include "platform/core/Environment.h"
#include "platform/core/PlatformError.h"
#include "platform/core/DesktopRegistry.h"
#include "platform/core/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QString program = regkeys::program;

class DesktopRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        env.configHome = dir.path() + QStringLiteral("/config");
        env.runtimeDir = dir.path() + QStringLiteral("/run");
        env.documentsDir = dir.path() + QStringLiteral(u"/Dokumenty");
        env.loginName = QStringLiteral(u"jana");
        env.executableDir = dir.path() + QStringLiteral("/bin");
        env.executablePath = env.executableDir + QStringLiteral("/tolvena");
        registry = makeDesktopRegistry(env);
    }

    // A new registry object, so that what is read comes from the file, not from memory.
    std::unique_ptr<Registry> reopened() const { return makeDesktopRegistry(env); }

    QByteArray storeText() const {
        QFile f(env.registryFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    Environment env;
    std::unique_ptr<Registry> registry;
};

TEST_F(DesktopRegistryTest, ValuesSurviveInTheStoreFile) {
    EXPECT_FALSE(registry->keyExists(program));
    registry->createKey(program);
    EXPECT_TRUE(QFile::exists(env.registryFile()));
    registry->writeString(program, QStringLiteral("PATH"),
                          QStringLiteral("/home/jana/Dokumenty/Tolvena"));
    registry->writeInteger(program, QStringLiteral("FirstRun"), 0);
    registry->writeInteger(program, QStringLiteral("Negative"), -2147483647 - 1);

    auto r = reopened();
    EXPECT_TRUE(r->keyExists(program));
    EXPECT_TRUE(r->keyExists(QStringLiteral("\\Software\\Kelborvandix")));
    EXPECT_FALSE(r->keyExists(QStringLiteral("\\Software\\Kelborvandix\\Tolvena")));
    EXPECT_FALSE(r->keyExists(QStringLiteral("\\Software\\Kelbor")));
    EXPECT_EQ(r->readString(program, QStringLiteral("PATH")),
              QStringLiteral("/home/jana/Dokumenty/Tolvena"));
    EXPECT_EQ(r->readInteger(program, QStringLiteral("FirstRun"), 7), 0);
    EXPECT_EQ(r->readInteger(program, QStringLiteral("Negative"), 7), -2147483647 - 1);
    EXPECT_TRUE(r->valueExists(program, QStringLiteral("FirstRun")));

    // Missing values and values of the other type.
    EXPECT_FALSE(r->valueExists(program, QStringLiteral("Nothing")));
    EXPECT_EQ(r->readString(program, QStringLiteral("Nothing")), QString());
    EXPECT_EQ(r->readInteger(program, QStringLiteral("Nothing"), 5), 5);
    EXPECT_EQ(r->readInteger(program, QStringLiteral("PATH"), 5), 5);
    EXPECT_EQ(r->readString(program, QStringLiteral("FirstRun")), QStringLiteral("0"));
    EXPECT_EQ(r->readString(QStringLiteral("\\Software\\None"), QStringLiteral("PATH")), QString());

    // The file is plain text that a user can read.
    const QString text = QString::fromUtf8(storeText());
    EXPECT_TRUE(text.contains(QStringLiteral("[\\Software\\Kelborvandix\\Tolvena 1.7]\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nPATH=sz:/home/jana/Dokumenty/Tolvena\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nFirstRun=dword:0\n")));
}

TEST_F(DesktopRegistryTest, KeyAndValueNamesIgnoreCase) {
    registry->writeString(program, QStringLiteral("PATH"), QStringLiteral("/a"));
    const QString otherCase = QStringLiteral("\\SOFTWARE\\kelborvandix\\TOLVENA 1.7");
    EXPECT_TRUE(registry->keyExists(otherCase));
    EXPECT_TRUE(registry->keyExists(otherCase + u'\\'));
    EXPECT_EQ(registry->readString(otherCase, QStringLiteral("path")), QStringLiteral("/a"));
    registry->writeString(otherCase, QStringLiteral("Path"), QStringLiteral("/b"));
    registry->writeInteger(program, QStringLiteral("FIRSTRUN"), 1);
    registry->writeInteger(otherCase, QStringLiteral("firstrun"), 0);

    auto r = reopened();
    EXPECT_EQ(r->readString(program, QStringLiteral("PATH")), QStringLiteral("/b"));
    EXPECT_EQ(r->readInteger(program, QStringLiteral("FirstRun"), 9), 0);
    // One key and one value each, in the spelling first written.
    const QString text = QString::fromUtf8(storeText());
    EXPECT_EQ(text.count(u'['), 1);
    EXPECT_EQ(text.count(QStringLiteral("PATH=")), 1);
    EXPECT_EQ(text.count(QStringLiteral("FIRSTRUN=")), 1);

    EXPECT_TRUE(r->deleteValue(otherCase, QStringLiteral("pAtH")));
    EXPECT_FALSE(reopened()->valueExists(program, QStringLiteral("PATH")));
    EXPECT_TRUE(reopened()->valueExists(program, QStringLiteral("FirstRun")));
    EXPECT_FALSE(r->deleteValue(program, QStringLiteral("PATH")));
    EXPECT_FALSE(r->deleteValue(QStringLiteral("\\Software\\None"), QStringLiteral("PATH")));
}

TEST_F(DesktopRegistryTest, AnyTextSurvivesAsValueNameAndKey) {
    const char16_t* texts[] = {
        u"",
        u"a\nb",
        u"a\r\nb",
        u"\r",
        u"\t",
        u"=x=y",
        u"[sekcia]",
        u"]",
        u"; komentár",
        u"# nie",
        u" vedúca a koncová medzera ",
        u" ",
        u"100%",
        u"%41",
        u"%u0041",
        u"%",
        u"sz:abc",
        u"dword:5",
        u"\\\\server\\share\\",
        u"ľščťžýáíéúäňô € „úvodzovky“",
        u"😀 emoji",
        u"\u007f\u0085\u2028\u2029",
        u"\u2029",
        u"\uFEFFbom",
        u"\u00a0nbsp\u00a0",
    };
    QStringList all;
    for (const char16_t* t : texts) all.append(QString::fromUtf16(t));
    all.append(QChar(u'\0') + QStringLiteral("nul"));
    int i = 0;
    for (const QString& text : all) {
        registry->writeString(program, QStringLiteral("v%1").arg(i), text);
        registry->writeString(program, text.isEmpty() ? QStringLiteral("empty") : text,
                              QStringLiteral("name"));
        const QString key =
            QStringLiteral("\\Software\\Test\\") + (text.isEmpty() ? QStringLiteral("k") : text);
        registry->writeInteger(key, QStringLiteral("n"), i);
        ++i;
    }
    // A lone surrogate is not text that UTF-8 can carry, yet a value can hold one.
    const QString lone(QChar(char16_t(0xD800)));
    registry->writeString(program, QStringLiteral("lone"),
                          lone + QStringLiteral("x") + QChar(char16_t(0xDFFF)));

    auto r = reopened();
    i = 0;
    for (const QString& text : all) {
        EXPECT_EQ(r->readString(program, QStringLiteral("v%1").arg(i)), text) << i;
        EXPECT_EQ(r->readString(program, text.isEmpty() ? QStringLiteral("empty") : text),
                  QStringLiteral("name"))
            << i;
        const QString key =
            QStringLiteral("\\Software\\Test\\") + (text.isEmpty() ? QStringLiteral("k") : text);
        EXPECT_EQ(r->readInteger(key, QStringLiteral("n"), -1), i) << i;
        ++i;
    }
    EXPECT_EQ(r->readString(program, QStringLiteral("lone")),
              lone + QStringLiteral("x") + QChar(char16_t(0xDFFF)));
    // Every record stays on one line of valid UTF-8.
    const QByteArray bytes = storeText();
    EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes);
    EXPECT_FALSE(bytes.contains('\r'));
}

TEST_F(DesktopRegistryTest, ReadsAStoreEditedByHand) {
    QDir().mkpath(QFileInfo(env.registryFile()).absolutePath());
    QFile f(env.registryFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "\xEF\xBB\xBF[\\Software\\Test]\r\n"
        "first=sz:after a byte order mark\r\n"
        "; edited\r\n"
        "[\\Software\\Kelborvandix\\Tolvena 1.7]\r\n"
        "  PATH = sz:/home/jana/Tolvena  \r\n"
        "FirstRun=dword:1\r\n"
        "Broken=dword:abc\r\n"
        "Untyped=just text\r\n"
        "no equals sign here\r\n"
        "[\\software\\kelborvandix\\tolvena 1.7]\r\n"
        "firstrun=dword:0\r\n");
    f.close();
    EXPECT_EQ(registry->readString(program, QStringLiteral("PATH")),
              QStringLiteral("/home/jana/Tolvena"));
    EXPECT_EQ(registry->readInteger(program, QStringLiteral("FirstRun"), 9), 0);
    EXPECT_EQ(registry->readInteger(program, QStringLiteral("Broken"), 9), 9);
    EXPECT_EQ(registry->readString(program, QStringLiteral("Broken")), QStringLiteral("dword:abc"));
    EXPECT_EQ(registry->readString(program, QStringLiteral("Untyped")),
              QStringLiteral("just text"));
    EXPECT_EQ(registry->readString(QStringLiteral("\\Software\\Test"), QStringLiteral("first")),
              QStringLiteral("after a byte order mark"));
    // A write keeps what was read.
    registry->writeInteger(program, QStringLiteral("Other"), 3);
    auto r = reopened();
    EXPECT_EQ(r->readString(program, QStringLiteral("PATH")), QStringLiteral("/home/jana/Tolvena"));
    EXPECT_EQ(r->readString(program, QStringLiteral("Untyped")), QStringLiteral("just text"));
    EXPECT_EQ(r->readInteger(program, QStringLiteral("FirstRun"), 9), 0);
}

TEST_F(DesktopRegistryTest, WriteReplacesTheFileInsteadOfChangingIt) {
    registry->writeString(program, QStringLiteral("PATH"), QStringLiteral("/old"));
    const QByteArray before = storeText();
    // A second name of the old file: a write in place would change what it shows.
    const QString link = dir.path() + QStringLiteral("/old-store");
    ASSERT_EQ(::link(QFile::encodeName(env.registryFile()).constData(),
                     QFile::encodeName(link).constData()),
              0);
    registry->writeString(program, QStringLiteral("PATH"), QStringLiteral("/new"));
    QFile old(link);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    EXPECT_EQ(reopened()->readString(program, QStringLiteral("PATH")), QStringLiteral("/new"));
    // No temporary is left beside the store.
    EXPECT_EQ(QDir(QFileInfo(env.registryFile()).absolutePath()).entryList(QDir::Files),
              QStringList({QStringLiteral("registry.ini")}));
}

TEST_F(DesktopRegistryTest, TemporariesOfCrashedWritesAreRemovedWhenTheRegistryIsMade) {
    registry->writeString(program, QStringLiteral("PATH"), QStringLiteral("/data"));
    registry->writeString(regkeys::run, regkeys::runValue, env.executablePath);
    const QStringList strays{env.registryFile() + QStringLiteral(".k2Lm9PqZ.tmp"),
                             env.autostartFile() + QStringLiteral(".0aB1cD2e.tmp")};
    const QString other = env.registryFile() + QStringLiteral(".zaloha");
    for (const QString& path : strays + QStringList{other}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto r = reopened();
    for (const QString& path : strays) EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_EQ(r->readString(program, QStringLiteral("PATH")), QStringLiteral("/data"));
    EXPECT_TRUE(r->valueExists(regkeys::run, regkeys::runValue));
}

TEST_F(DesktopRegistryTest, FailedWriteSaysWhichValueAndNeverOverwritesAnUnreadableStore) {
    registry->writeString(program, QStringLiteral("PATH"), QStringLiteral("/keep"));
    // The store's folder replaced by a file: nothing can be written there.
    const QString folder = QFileInfo(env.registryFile()).absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    try {
        registry->writeString(program, QStringLiteral("PATH"), QStringLiteral("/lost"));
        FAIL() << "the write did not fail";
    } catch (const PlatformError& e) {
        EXPECT_TRUE(
            e.message().startsWith(QStringLiteral(u"Nepodarilo sa nastaviť údaje hodnoty „PATH“.")))
            << e.message().toStdString();
    }
    EXPECT_THROW(registry->writeInteger(program, QStringLiteral("FirstRun"), 1), PlatformError);
    EXPECT_THROW(registry->createKey(QStringLiteral("\\Software\\New")), PlatformError);

    // A store that exists but cannot be read is never written over.
    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().mkpath(env.registryFile()));  // a folder where the file should be
    EXPECT_THROW(registry->writeString(program, QStringLiteral("PATH"), QStringLiteral("/x")),
                 PlatformError);
    EXPECT_TRUE(QFileInfo(env.registryFile()).isDir());
}

TEST_F(DesktopRegistryTest, RunValueIsTheAutostartEntry) {
    const QString run = regkeys::run;
    const QString value = u'"' + env.executablePath + QStringLiteral("\" /min");
    EXPECT_TRUE(registry->keyExists(run));
    EXPECT_FALSE(registry->valueExists(run, regkeys::runValue));
    EXPECT_EQ(registry->readString(run, regkeys::runValue), QString());

    registry->createKey(run);
    registry->writeString(run, regkeys::runValue, value);
    ASSERT_TRUE(QFile::exists(env.autostartFile()));
    EXPECT_TRUE(registry->valueExists(run, regkeys::runValue));
    EXPECT_EQ(reopened()->readString(run, regkeys::runValue), value);
    QFile entry(env.autostartFile());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("\nExec=\"" + QFile::encodeName(env.executablePath) +
                                         "\" /min\n"));
    // The value lives in the entry only.
    EXPECT_FALSE(storeText().contains("vestranovac"));

    // Names ignore case here too; other values of the Run key are kept in the store.
    const QString runOtherCase =
        QStringLiteral("\\software\\microsoft\\windows\\currentversion\\RUN");
    EXPECT_EQ(registry->readString(runOtherCase, QStringLiteral("VESTRANOVAC")), value);
    registry->writeString(run, QStringLiteral("iny"), QStringLiteral("x"));
    EXPECT_EQ(reopened()->readString(run, QStringLiteral("iny")), QStringLiteral("x"));

    EXPECT_TRUE(registry->deleteValue(runOtherCase, QStringLiteral("Vestranovac")));
    EXPECT_FALSE(QFile::exists(env.autostartFile()));
    EXPECT_FALSE(registry->valueExists(run, regkeys::runValue));
    EXPECT_FALSE(registry->deleteValue(run, regkeys::runValue));

    // Removed by someone else while the program runs.
    registry->writeString(run, regkeys::runValue, value);
    ASSERT_TRUE(QFile::remove(env.autostartFile()));
    EXPECT_FALSE(registry->valueExists(run, regkeys::runValue));
}

TEST_F(DesktopRegistryTest, AnEntrySwitchedOffByTheDesktopIsNoRunValue) {
    // What the desktops' session tools add when the user turns a start-up program off.
    const QString value = u'"' + env.executablePath + QStringLiteral("\" /min");
    for (const QByteArray& off :
         {QByteArray("Hidden=true\n"), QByteArray("X-GNOME-Autostart-enabled=false\n")}) {
        SCOPED_TRACE(off.toStdString());
        registry->writeString(regkeys::run, regkeys::runValue, value);
        QFile entry(env.autostartFile());
        ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
        QByteArray text = entry.readAll().replace("X-GNOME-Autostart-enabled=true\n", "");
        entry.close();
        text += off;
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
        entry.write(text);
        entry.close();
        EXPECT_FALSE(registry->valueExists(regkeys::run, regkeys::runValue));
        EXPECT_EQ(registry->readString(regkeys::run, regkeys::runValue), QString());
        // The user's own choice in the program still takes effect.
        registry->writeString(regkeys::run, regkeys::runValue, value);
        EXPECT_TRUE(registry->valueExists(regkeys::run, regkeys::runValue));
    }
}

TEST_F(DesktopRegistryTest, RunValueThatCannotBeAnEntryIsRefusedWithTheValuesName) {
    const QString run = regkeys::run;
    registry->writeString(run, regkeys::runValue, QStringLiteral("\"/usr/bin/tolvena\" /min"));
    const QByteArray before = [&] {
        QFile f(env.autostartFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (const QString& bad :
         {QStringLiteral("\"/opt/a=b/tolvena\" /min"), QStringLiteral("\"/opt/a\nb\" /min")}) {
        try {
            registry->writeString(run, regkeys::runValue, bad);
            ADD_FAILURE() << "accepted " << bad.toStdString();
        } catch (const PlatformError& e) {
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral(u"Nepodarilo sa nastaviť údaje hodnoty „vestranovac“.")))
                << e.message().toStdString();
        }
    }
    EXPECT_THROW(registry->writeInteger(run, regkeys::runValue, 1), PlatformError);
    QFile f(env.autostartFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    // The autostart folder cannot be made: the write fails, and no entry claims to exist.
    ASSERT_TRUE(registry->deleteValue(run, regkeys::runValue));
    const QString folder = QFileInfo(env.autostartFile()).absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_THROW(
        registry->writeString(run, regkeys::runValue, QStringLiteral("\"/usr/bin/tolvena\" /min")),
        PlatformError);
    EXPECT_FALSE(registry->valueExists(run, regkeys::runValue));
}

TEST_F(DesktopRegistryTest, DocumentsFolderAndLoginNameAreReadOnly) {
    struct Mapped {
        QString key, name, expected;
    };
    const Mapped mapped[] = {{regkeys::shellFolders, regkeys::personalValue, env.documentsDir},
                             {regkeys::explorer, regkeys::logonUserValue, env.loginName}};
    for (const Mapped& m : mapped) {
        EXPECT_TRUE(registry->keyExists(m.key));
        EXPECT_TRUE(registry->keyExists(m.key.toUpper()));
        EXPECT_TRUE(registry->valueExists(m.key, m.name));
        EXPECT_EQ(registry->readString(m.key, m.name), m.expected);
        EXPECT_EQ(registry->readString(m.key.toLower(), m.name.toUpper()), m.expected);
        EXPECT_THROW(registry->writeString(m.key, m.name, QStringLiteral("/elsewhere")),
                     PlatformError);
        EXPECT_FALSE(registry->deleteValue(m.key, m.name));
        EXPECT_EQ(registry->readString(m.key, m.name), m.expected);
    }
    EXPECT_TRUE(registry->keyExists(QStringLiteral("\\Software\\Microsoft\\Windows")));
    EXPECT_FALSE(QFile::exists(env.registryFile()));
}

}  // namespace
