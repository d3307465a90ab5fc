// Saves the test table into the folder given as the argument over and over, alternating between
// two contents, until it is killed. Prints one line once the first save is done.
#include "TableFixtures.h"

#include "platform/core/ColumnTable.h"
#include "platform/core/PlatformError.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    ColumnTable table(tablefixtures::layout());
    try {
        for (long i = 0;; ++i) {
            tablefixtures::fill(
                table, i % 2 == 0 ? tablefixtures::newContent() : tablefixtures::oldContent());
            table.save(folder);
            if (i == 0) {
                std::fputs("saved\n", stdout);
                std::fflush(stdout);
            }
        }
    } catch (const PlatformError& e) {
        std::fputs(e.what(), stderr);
        return 1;
    }
}
