#include "TableFixtures.h"

#include "platform/core/ColumnTable.h"
#include "platform/core/FileOps.h"
#include "platform/fakes/FakeFileOps.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

using namespace tablefixtures;

namespace {

constexpr qint64 kTenSecondsNs = 10'000'000'000;

// The real file system, counting the reads of each file by name. Its stamps can be given as if
// they were taken later than they are: a person's files are seconds or days older than the look
// at them, these were written a moment ago.
class CountingFileOps final : public FileOps {
public:
    qint64 agedByNs = 0;
    bool stamps = true;

    int reads(const QString& name) {
        const std::lock_guard<std::mutex> guard(mutex);
        return counts.value(name);
    }
    void resetCounts() {
        const std::lock_guard<std::mutex> guard(mutex);
        counts.clear();
    }

    FileRead read(const QString& path, qint64 limit) override {
        {
            const std::lock_guard<std::mutex> guard(mutex);
            ++counts[QFileInfo(path).fileName()];
        }
        return real().read(path, limit);
    }
    std::optional<FileStamp> stamp(const QString& path) override {
        if (!stamps) return std::nullopt;
        std::optional<FileStamp> s = real().stamp(path);
        if (s) s->takenNs += agedByNs;
        return s;
    }
    FileResult create(const QString& path, const QByteArray& content,
                      const QString& replacing) override {
        return real().create(path, content, replacing);
    }
    FileResult rename(const QString& from, const QString& to) override {
        return real().rename(from, to);
    }
    FileResult remove(const QString& path) override { return real().remove(path); }
    bool exists(const QString& path) override { return real().exists(path); }
    FileResult syncFolder(const QString& folder) override { return real().syncFolder(folder); }
    QStringList list(const QString& folder) override { return real().list(folder); }
    bool readsFromAnyThread() const override { return true; }
    bool writesFromAnyThread() const override { return true; }

private:
    std::mutex mutex;
    QHash<QString, int> counts;
};

timespec modifiedTime(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mtim;
}

void setModifiedTime(const QString& path, const timespec& time) {
    const timespec times[2] = {time, time};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// The same number of bytes, one of them different.
QByteArray altered(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.isEmpty());
    bytes[0] = bytes[0] == 'X' ? 'Y' : 'X';
    return bytes;
}

// A file system's change time ticks coarsely on some kernels: a write in the same tick as the
// last look is what the young-stamp rule covers, not what these cases are about.
void letTheClockTick() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// Writes over the bytes in place, with the modification time put back as it was (as a sync
// engine does): only the change time tells.
void rewriteInPlace(const QString& path) {
    const timespec before = modifiedTime(path);
    const QByteArray bytes = altered(path);
    letTheClockTick();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();
    setModifiedTime(path, before);
}

// A new file of the same size and time renamed into place, as a save or a sync engine does.
void replaceByRename(const QString& path) {
    const timespec before = modifiedTime(path);
    const QByteArray bytes = altered(path);
    const QString temp = path + QStringLiteral(".tmp");
    {
        QFile f(temp);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    setModifiedTime(temp, before);
    letTheClockTick();
    ASSERT_EQ(::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()),
              0);
}

void putAFolderInItsPlace(const QString& path) {
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
}

// What the files hold, read afresh.
ColumnTable::SetDigest truth(const QString& folder) {
    FakeFileOps plain;  // gives no stamps
    return ColumnTable(layout(), &plain).diskState(folder).digest;
}

}  // namespace

// Each case looks at a saved set, changes (or leaves) poz.dat, and looks twice more: every look
// must give what the files hold, and a file is read only when its stamp cannot be trusted to
// stand for the bytes read before.
TEST(ColumnTableStamps, AFileIsReadAgainOnlyWhenItsStampSaysItMayHaveChanged) {
    struct Case {
        const char* name;
        bool aged;    // the files look older than two seconds
        bool stamps;  // the file layer gives stamps
        std::function<void(const QString&)> change;
        int secondReads;  // of poz.dat, after the change
        int thirdReads;
        int othersRead;  // each of the other files, at each later look
    };
    const QList<Case> cases = {
        {"unchanged", true, true, nullptr, 0, 0, 0},
        {"rewritten in place, same size and time", true, true, rewriteInPlace, 1, 0, 0},
        {"replaced by a rename, same size and time", true, true, replaceByRename, 1, 0, 0},
        {"removed", true, true, [](const QString& p) { ASSERT_TRUE(QFile::remove(p)); }, 1, 1, 0},
        {"a folder in its place, cannot be read", true, true, putAFolderInItsPlace, 1, 1, 0},
        {"young: written less than two seconds ago", false, true, nullptr, 1, 1, 1},
        {"young and rewritten in place", false, true, rewriteInPlace, 1, 1, 1},
        {"no stamps from the file layer", true, false, rewriteInPlace, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ColumnTable saved(layout());
        fill(saved, oldContent());
        saved.save(dir.path());
        CountingFileOps ops;
        ops.agedByNs = c.aged ? kTenSecondsNs : 0;
        ops.stamps = c.stamps;
        const ColumnTable table(layout(), &ops);

        const ColumnTable::SetDigest first = table.diskState(dir.path()).digest;
        EXPECT_EQ(first, truth(dir.path()));
        for (const ColumnTable::ColumnFile& f : layout()) EXPECT_EQ(ops.reads(f.fileName), 1);

        const QString poz = dir.path() + QStringLiteral("/poz.dat");
        if (c.change) c.change(poz);
        for (const int expected : {c.secondReads, c.thirdReads}) {
            ops.resetCounts();
            const ColumnTable::DiskState state = table.diskState(dir.path());
            EXPECT_EQ(state.digest, truth(dir.path()));
            EXPECT_EQ(state.digest.front() != first.front(), bool(c.change));
            EXPECT_EQ(ops.reads(QStringLiteral("poz.dat")), expected);
            for (const ColumnTable::ColumnFile& f : layout().mid(1))
                EXPECT_EQ(ops.reads(f.fileName), c.othersRead) << f.fileName.toStdString();
        }
    }
}

// A load's own reads give the digests too: the look that follows it (opening the list) reads
// nothing unless a file changed since. The table is large enough for its files to be split in
// pieces, whose lines must add up to the count a look makes.
TEST(ColumnTableStamps, ALoadSparesTheNextLookUnlessAFileChanged) {
    Content content(4);
    for (int r = 0; r < 40000; ++r) {
        content[0].append(QStringLiteral(u"Zubár č. %1").arg(r));
        for (int line = 0; line < 4; ++line)
            content[1].append(line == 0 ? QStringLiteral("8:00:00") : QString());
        content[2].append(QStringLiteral("1"));
        content[3].append(QString::number(r % 2));
    }
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "rewritten in place after the load" : "unchanged");
        QTemporaryDir dir;
        ColumnTable saved(layout());
        fill(saved, content);
        saved.save(dir.path());
        CountingFileOps ops;
        ops.agedByNs = kTenSecondsNs;
        ColumnTable table(layout(), &ops);
        const ColumnTable::LoadReport report = table.load(dir.path());
        ASSERT_EQ(report.message, QString());
        if (change) rewriteInPlace(dir.path() + QStringLiteral("/poz.dat"));
        ops.resetCounts();
        const ColumnTable::DiskState state = table.diskState(dir.path());
        EXPECT_EQ(state.digest, truth(dir.path()));
        EXPECT_EQ(state.digest == report.digest, !change);
        EXPECT_EQ(ops.reads(QStringLiteral("poz.dat")), change ? 1 : 0);
        for (const ColumnTable::ColumnFile& f : layout().mid(1))
            EXPECT_EQ(ops.reads(f.fileName), 0) << f.fileName.toStdString();
    }
}
