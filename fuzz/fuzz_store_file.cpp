// The store file as someone editing it by hand may leave it: any bytes parse without a fault,
// what is written reads back as the same keys and values, and a change touches its value only.
#include "platform/core/StoreFile.h"

#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

bool sameValue(const storefile::Value& a, const storefile::Value& b) {
    return a.name == b.name && a.isInteger == b.isInteger &&
           (a.isInteger ? a.integer == b.integer : a.text == b.text);
}

bool sameStore(const storefile::Store& a, const storefile::Store& b) {
    if (a.keys().size() != b.keys().size()) return false;
    for (qsizetype i = 0; i < a.keys().size(); ++i) {
        const storefile::Key& ka = a.keys().at(i);
        const storefile::Key& kb = b.keys().at(i);
        if (ka.name != kb.name || ka.values.size() != kb.values.size()) return false;
        for (qsizetype j = 0; j < ka.values.size(); ++j)
            if (!sameValue(ka.values.at(j), kb.values.at(j))) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    storefile::Store store = storefile::Store::parse(input);

    // Every value is found under its key by name, whatever the case.
    for (const storefile::Key& key : store.keys()) {
        check(store.key(key.name) == &key);
        check(store.key(key.name.toCaseFolded()) == &key);
        for (const storefile::Value& v : key.values) {
            const storefile::Value* found = store.value(key.name, v.name.toCaseFolded());
            check(found && sameValue(*found, v));
        }
    }

    // What is written reads back the same, and writing it again gives the same bytes.
    const QByteArray written = store.format();
    const storefile::Store reread = storefile::Store::parse(written);
    check(sameStore(store, reread));
    check(reread.format() == written);

    // A change, with a name and a text taken from the input, reaches that value only.
    const QString text = QString::fromUtf8(input.left(64));
    const QString key = QStringLiteral("\\Software\\") + text.left(8);
    const QString name = text.mid(8, 8);
    if (name.isEmpty()) return 0;
    storefile::Store changed = reread;
    changed.setValue(key, {name, false, 0, text});
    const storefile::Store after = storefile::Store::parse(changed.format());
    const storefile::Value* v = after.value(key, name);
    check(v && !v->isInteger && v->text == text);
    for (const storefile::Key& k : reread.keys()) {
        for (const storefile::Value& old : k.values) {
            if (storefile::normalKey(k.name) == storefile::normalKey(key) &&
                old.name.toCaseFolded() == name.toCaseFolded())
                continue;
            const storefile::Value* kept = after.value(k.name, old.name);
            check(kept && sameValue(*kept, old));
        }
    }
    check(changed.removeValue(key, name));
    check(changed.value(key, name) == nullptr);
    return 0;
}
