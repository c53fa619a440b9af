// Replays a seed corpus through a fuzz target: every file of the folders given, in name order.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>

// Defined by the fuzz target this program is built with. A failed FUZZ_CHECK inside it aborts the
// process, so a replay ends at the first input that breaks a promise.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    int replayed = 0;
    for (const QString &folder : app.arguments().mid(1)) {
        const QDir corpus(folder);
        for (const QString &name : corpus.entryList(QDir::Files, QDir::Name)) {
            QFile file(corpus.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "%s cannot be read\n", qPrintable(file.fileName()));
                return 1;
            }
            const QByteArray input = file.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                                   size_t(input.size()));
            ++replayed;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    // A run that replayed nothing counts as a failure, so a call without folders, or with a
    // missing or empty one, cannot pass unnoticed.
    return replayed > 0 ? 0 : 1;
}
