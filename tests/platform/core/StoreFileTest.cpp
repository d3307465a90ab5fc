// The store file under failing file operations: whichever read or write fails, every value that
// was there stays, and every failure reaches the caller.
#include "platform/core/AtomicFile.h"
#include "platform/core/DesktopRegistry.h"
#include "platform/core/Environment.h"
#include "platform/core/FileError.h"
#include "platform/core/IniFile.h"
#include "platform/core/Registry.h"
#include "platform/core/PlatformError.h"
#include "platform/core/StoreFile.h"
#include "platform/fakes/FakeFileOps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString program = u"\\Software\\Kelborvandix\\Tolvena 1.7"_s;

QByteArray bytesIn(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class StoreFileFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        StoreFileRegistry seed(path);
        seed.writeString(program, u"PATH"_s, u"/home/jana/Tolvena"_s);
        seed.writeInteger(program, u"FirstRun"_s, 0);
        seed.writeString(u"\\Software\\Iné"_s, u"x"_s, u"y"_s);
        before = bytesIn(path);
    }

    // Every value of the seed, read back from the file by a registry of its own.
    void expectSeedValues(const std::string& where) const {
        StoreFileRegistry r(path);
        EXPECT_EQ(r.readString(program, u"PATH"_s), u"/home/jana/Tolvena"_s) << where;
        EXPECT_EQ(r.readInteger(program, u"FirstRun"_s, 7), 0) << where;
        EXPECT_EQ(r.readString(u"\\Software\\Iné"_s, u"x"_s), u"y"_s) << where;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(u"registry.ini"_s);
    QByteArray before;
};

// A read error while a value is written used to give an empty store: the file was rewritten with
// the new value alone, and the write reported success.
TEST_F(StoreFileFaults, AReadErrorAbortsTheWriteAndKeepsTheFile) {
    FakeFileOps ops;
    ops.inject(1, FakeFileOps::Fault::FailOnce, EIO);
    StoreFileRegistry r(path, &ops);
    try {
        r.writeString(program, u"PATH"_s, u"/nove"_s);
        FAIL() << "the write succeeded";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.message(),
                  u"Nepodarilo sa nastaviť údaje hodnoty „PATH“.\nSúbor registra „%1“ "
                  u"sa nedá prečítať. Nastala chyba vstupu/výstupu."_s.arg(path));
    }
    EXPECT_EQ(bytesIn(path), before);
    // Nor does a read that fails pass for a missing value.
    ops.inject(1, FakeFileOps::Fault::FailOnce, EIO);
    ops.resetCount();
    EXPECT_THROW(r.readString(program, u"PATH"_s), PlatformError);
}

// Each change made to fail at its Nth file operation in turn, until one runs through: a change
// either succeeds, or it throws and the file holds the old values (with the new one only where
// the file was already renamed into place); no value is ever lost silently.
TEST_F(StoreFileFaults, TheNthOperationFailingLosesNoValueAndIsReported) {
    struct Change {
        const char* name;
        std::function<void(Registry&)> run;
        std::function<void(Registry&)> expectDone;
    };
    const Change changes[] = {
        {"writeString", [](Registry& r) { r.writeString(program, u"Nova"_s, u"hodnota"_s); },
         [](Registry& r) { EXPECT_EQ(r.readString(program, u"nova"_s), u"hodnota"_s); }},
        {"writeInteger", [](Registry& r) { r.writeInteger(program, u"FirstRun"_s, 0); },
         [](Registry& r) { EXPECT_EQ(r.readInteger(program, u"FirstRun"_s, 7), 0); }},
        {"createKey", [](Registry& r) { r.createKey(u"\\Software\\Nový"_s); },
         [](Registry& r) { EXPECT_TRUE(r.keyExists(u"\\Software\\Nový"_s)); }},
    };
    for (const Change& c : changes) {
        for (const FakeFileOps::Fault fault :
             {FakeFileOps::Fault::FailOnce, FakeFileOps::Fault::FailFromThenOn}) {
            bool ranThrough = false;
            for (int n = 1; n < 20 && !ranThrough; ++n) {
                const std::string where = std::string(c.name) + " failing at " + std::to_string(n) +
                                          (fault == FakeFileOps::Fault::FailOnce ? " once" : "");
                {
                    QFile f(path);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    f.write(before);
                }
                FakeFileOps ops;
                ops.inject(n, fault, ENOSPC);
                StoreFileRegistry r(path, &ops);
                bool threw = false;
                try {
                    c.run(r);
                } catch (const PlatformError&) {
                    threw = true;
                }
                ranThrough = ops.count() < n;
                EXPECT_EQ(threw, !ranThrough) << where;
                expectSeedValues(where);
                StoreFileRegistry reader(path);
                if (!threw) c.expectDone(reader);
                // No temporary is left beside the file, unless its removal failed too; the next
                // start removes that one.
                if (fault != FakeFileOps::Fault::FailOnce) removeStrayTemporaries(path);
                EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                          QStringList{u"registry.ini"_s})
                    << where;
            }
            EXPECT_TRUE(ranThrough) << c.name;
        }
    }
}

// The values of one key are found through an index (bench_store measures the cost); the index
// must follow a replacement and a removal, and the file keeps the order the values came in.
TEST_F(StoreFileFaults, ManyValuesInOneKeyKeepTheirOrderAndLatestValue) {
    storefile::Store store;
    for (int i = 0; i < 10000; ++i)
        store.setValue(program, {u"v%1"_s.arg(i), false, 0, u"t%1"_s.arg(i)});
    store.setValue(program, {u"V5"_s, true, 5, {}});
    ASSERT_TRUE(store.removeValue(program, u"v7"_s));
    const storefile::Store read = storefile::Store::parse(store.format());
    const storefile::Key* key = read.key(program);
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->values.size(), 9999);
    EXPECT_EQ(key->values.at(5).name, u"v5"_s);
    EXPECT_TRUE(key->values.at(5).isInteger);
    EXPECT_EQ(key->values.at(7).name, u"v8"_s);
    EXPECT_EQ(read.value(program, u"V9999"_s)->text, u"t9999"_s);
    EXPECT_EQ(read.value(program, u"v7"_s), nullptr);
}

}  // namespace

// The folder's sync after a successful rename failing used to be reported as "Nepodarilo sa
// nastaviť" / "sa nedá zapísať", though the new content was in place: each of the small files
// says that it is written and that only its durability is not confirmed.
TEST(UnconfirmedWrites, ASyncFailingAfterTheRenameSaysTheValueIsWritten) {
    QTemporaryDir dir;
    Environment env;
    env.configHome = dir.filePath(u"config"_s);
    QDir().mkpath(env.configHome + u"/autostart"_s);
    const QString settings = dir.filePath(u"vestrany.ini"_s);
    const auto unconfirmed = [](const QString& path) {
        return u"Nový obsah súboru „%1“ je zapísaný, ale nepodarilo sa potvrdiť, že je bezpečne "
               u"uložený na disku; pri výpadku napájania by sa mohol stratiť. Nastala chyba "
               u"vstupu/výstupu."_s.arg(path);
    };
    struct Case {
        const char* name;
        std::function<void(FileOps*)> write;
        QString message;
        std::function<bool()> inPlace;
    };
    const Case cases[] = {
        {"store file",
         [&](FileOps* ops) {
             StoreFileRegistry(env.registryFile(), ops).writeString(program, u"PATH"_s, u"/d"_s);
         },
         u"Hodnota „PATH“ je nastavená.\n"_s + unconfirmed(env.registryFile()),
         [&] {
             return StoreFileRegistry(env.registryFile()).readString(program, u"PATH"_s) == u"/d"_s;
         }},
        {"autostart entry",
         [&](FileOps* ops) {
             makeDesktopRegistry(env, ops)->writeString(regkeys::run, regkeys::runValue,
                                                        u"\"/usr/bin/tolvena\" /min"_s);
         },
         u"Hodnota „vestranovac“ je nastavená.\n"_s + unconfirmed(env.autostartFile()),
         [&] {
             return makeDesktopRegistry(env)->readString(regkeys::run, regkeys::runValue) ==
                    u"\"/usr/bin/tolvena\" /min"_s;
         }},
        {"settings file",
         [&](FileOps* ops) {
             IniFile(settings, ops)
                 .writeStrings({{u"Pozicia"_s, u"top"_s, u"5"_s}, {u"hod"_s, u"hod"_s, u"0"_s}});
         },
         unconfirmed(settings),
         [&] {
             return IniFile(settings).readInteger(u"Pozicia"_s, u"top"_s, 0) == 5 &&
                    !IniFile(settings).readBool(u"hod"_s, u"hod"_s, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFileOps probe;
        c.write(&probe);
        int sync = 0;
        for (int i = 0; i < probe.log().size(); ++i)
            if (probe.log().at(i).startsWith(u"sync "_s)) sync = i + 1;
        ASSERT_GT(sync, 0);
        ASSERT_TRUE(probe.log().at(sync - 2).startsWith(u"rename "_s));
        QFile::remove(env.registryFile());
        QFile::remove(env.autostartFile());
        QFile::remove(settings);

        FakeFileOps ops;
        ops.inject(sync, FakeFileOps::Fault::FailOnce);
        try {
            c.write(&ops);
            ADD_FAILURE() << "the write did not fail";
        } catch (const UnconfirmedWrite& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_TRUE(c.inPlace());
    }
}
