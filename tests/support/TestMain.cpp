// Every test process gets a HOME of its own with all XDG folders inside it, and an API-key entry
// of its own in the desktop's one keyring, so tests never touch the real home and never see
// each other's files, settings, stores or keys.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(NaliaPlugin)

namespace {

void useFreshHome(const QString &home) {
    const QList<std::pair<const char *, QString>> folders = {
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + "/.config"},
        {"XDG_DATA_HOME", home + "/.local/share"},
        {"XDG_CACHE_HOME", home + "/.cache"},
        {"XDG_STATE_HOME", home + "/.local/state"},
    };
    for (const auto &[name, path] : folders) {
        QDir().mkpath(path);
        qputenv(name, path.toUtf8());
    }
    for (const char *folder : {"Desktop", "Documents", "Music"})
        QDir(home).mkpath(QString::fromLatin1(folder));
}

} // namespace

int main(int argc, char *argv[]) {
    testing::InitGoogleTest(&argc, argv);

    const QByteArray base = qgetenv("NALIA_TEST_DESKTOP");
    const QString parent = base.isEmpty() ? QDir::tempPath() : QString::fromUtf8(base);
    QTemporaryDir home(parent + QStringLiteral("/nalia-test-XXXXXX"));
    useFreshHome(home.path());
    qputenv("NALIA_SECRET_SERVICE",
            "NaliaTest-" + QByteArray::number(QCoreApplication::applicationPid()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication::setApplicationName(QStringLiteral("Nalia"));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
