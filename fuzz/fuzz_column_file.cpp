// Column files and the commit marker beside them, as a load finds them after a crash or after
// someone else wrote the folder. The input is cut at each "\n--\n" into the marker, then the
// files and their .new copies; a marker that begins with "!" gets a correct closing checksum, so
// the fuzzer can reach past it.
#include "platform/core/ColumnTable.h"
#include "platform/core/Cp1250.h"
#include "platform/core/FileOps.h"
#include "platform/core/PlatformError.h"
#include "platform/core/StringList.h"

#include <QCryptographicHash>
#include <QMap>

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace {

// Files in memory, so that a run costs no disk access.
class MemoryFileOps final : public FileOps {
public:
    QMap<QString, QByteArray> files;

    FileRead read(const QString& path, qint64 limit) override {
        const auto it = files.constFind(path);
        if (it == files.constEnd()) return {{}, ENOENT};
        if (it->size() > limit) return {{}, EFBIG};
        return {*it, 0};
    }
    FileResult create(const QString& path, const QByteArray& content, const QString&) override {
        if (files.contains(path)) return {EEXIST};
        files.insert(path, content);
        return {};
    }
    FileResult rename(const QString& from, const QString& to) override {
        const auto it = files.constFind(from);
        if (it == files.constEnd()) return {ENOENT};
        const QByteArray content = *it;
        files.remove(from);
        files.insert(to, content);
        return {};
    }
    FileResult remove(const QString& path) override {
        return files.remove(path) > 0 ? FileResult{} : FileResult{ENOENT};
    }
    bool exists(const QString& path) override { return files.contains(path); }
    FileResult syncFolder(const QString&) override { return {}; }
    QStringList list(const QString& folder) override {
        QStringList names;
        const QString prefix = folder + QLatin1Char('/');
        for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
            if (it.key().startsWith(prefix) &&
                !it.key().mid(prefix.size()).contains(QLatin1Char('/')))
                names.append(it.key().mid(prefix.size()));
        }
        return names;
    }
};

const QString kFolder = QStringLiteral("/d/data_pozn");

QList<ColumnTable::ColumnFile> layout() {
    return {{QStringLiteral("poz.dat"), 1},
            {QStringLiteral("c.dat"), 4},
            {QStringLiteral("ps.dat"), 1}};
}

void check(bool condition) {
    if (!condition) std::abort();
}

void checkSplitAndJoin(const QByteArray& bytes) {
    check(cp1250::encode(cp1250::decode(bytes)) == bytes);
    const QStringList lines = stringlist::split(bytes);
    for (const QString& line : lines)
        check(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
    const QByteArray joined = stringlist::join(lines);
    check(stringlist::split(joined) == lines);
    check(joined.count("\r\n") == lines.size());
    // A table's column writes the same bytes, while its texts are still the file's and once they
    // are decoded, and holds the same lines.
    const std::optional<Column> column = stringlist::splitColumn(bytes, lines.size());
    check(column && stringlist::joinColumn(*column) == joined);
    check(*column == lines);
    check(stringlist::joinColumn(*column) == joined);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkSplitAndJoin(input);

    QList<QByteArray> pieces;
    for (qsizetype from = 0;;) {
        const qsizetype cut = input.indexOf("\n--\n", from);
        if (cut < 0) {
            pieces.append(input.mid(from));
            break;
        }
        pieces.append(input.mid(from, cut - from));
        from = cut + 4;
    }

    MemoryFileOps ops;
    QByteArray marker = pieces.value(0);
    if (marker.startsWith('!')) {
        marker.remove(0, 1);
        marker +=
            "sum " + QCryptographicHash::hash(marker, QCryptographicHash::Sha256).toHex() + '\n';
    }
    if (!marker.isEmpty())
        ops.files.insert(kFolder + QStringLiteral("/") + ColumnTable::markerName(), marker);
    const QStringList names{QStringLiteral("poz.dat"),   QStringLiteral("c.dat"),
                            QStringLiteral("ps.dat"),    QStringLiteral("poz.dat.new"),
                            QStringLiteral("c.dat.new"), QStringLiteral("ps.dat.new")};
    for (qsizetype i = 0; i < names.size() && i + 1 < pieces.size(); ++i)
        ops.files.insert(kFolder + QLatin1Char('/') + names.at(i), pieces.at(i + 1));

    ColumnTable table(layout(), &ops);
    ColumnTable::LoadReport report;
    try {
        report = table.load(kFolder);
    } catch (const PlatformError&) {
        return 0;  // an interrupted save that could not be settled: reported, not a fault
    }
    // A file that was not taken in is named, and its column holds empty values only.
    check(report.message.isEmpty() == (report.unread.isEmpty() && report.shortFiles.isEmpty()));
    for (int i = 0; i < table.columnCount(); ++i) {
        if (!report.unreadNames().contains(table.columnFile(i).fileName)) continue;
        for (const QString& value : table.column(i)) check(value.isEmpty());
    }
    // Whatever was found, memory holds whole records and the folder holds no leftovers.
    const int records = table.recordCount();
    for (int i = 0; i < table.columnCount(); ++i)
        check(table.column(i).size() == records * table.columnFile(i).linesPerRecord);
    // Another machine's save still arriving is left as it is, and no save writes beside it.
    if (report.foreignCommit) {
        check(ops.files.contains(kFolder + QStringLiteral("/") + ColumnTable::markerName()));
        try {
            table.save(kFolder);
            check(false);
        } catch (const PlatformError&) {
        }
        return 0;
    }
    for (auto it = ops.files.constBegin(); it != ops.files.constEnd(); ++it)
        check(!it.key().endsWith(QStringLiteral(".new")) &&
              !it.key().endsWith(ColumnTable::markerName()));
    // Nothing outside the folder was touched.
    for (auto it = ops.files.constBegin(); it != ops.files.constEnd(); ++it)
        check(it.key().startsWith(kFolder + QLatin1Char('/')));

    // A save of what was loaded, and a load of that, gives the same table back.
    table.save(kFolder);
    ColumnTable again(layout(), &ops);
    check(again.load(kFolder).message.isEmpty());
    for (int i = 0; i < table.columnCount(); ++i) check(again.column(i) == table.column(i));
    return 0;
}
