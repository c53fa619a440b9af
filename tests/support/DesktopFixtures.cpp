/*
 * Prepares and reads desktop state by running command-line tools and by planting launchable
 * entries. Volume and colour scheme go through runTool(), which waits for the process to end and
 * hands back its trimmed output. installEntry() only writes files and leaves the launching to the
 * caller.
 */
#include "support/DesktopFixtures.h"

#include "platform/AudioVolume.h"
#include "platform/ChildProcess.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QStandardPaths>

namespace DesktopFixtures {

QString runTool(const QString &program, const QStringList &arguments) {
    const auto result = TestSupport::await(ChildProcess::run(program, arguments));
    // Only standard output is looked at, so a tool that fails shows up as whatever it printed
    // there, possibly nothing.
    return QString::fromUtf8(result.standardOutput).trimmed();
}

int sinkVolume() {
    return AudioVolume::parseVolume(
               runTool(QStringLiteral("pactl"),
                       {QStringLiteral("get-sink-volume"), QStringLiteral("@DEFAULT_SINK@")}))
        .value_or(-1);
}

void setSinkVolume(int percent) {
    runTool(QStringLiteral("pactl"),
            {QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"),
             QString::number(percent) + u'%'});
}

QString gnomeColorScheme() {
    return runTool(QStringLiteral("gsettings"),
                   {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                    QStringLiteral("color-scheme")});
}

QString installEntry(const QString &fileName, const QString &name, const QByteArray &moreLines) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/applications");
    // For the file name "viewer" the folder gets viewer.sh and viewer.desktop, and viewer.ran is
    // the path returned; that last file is created by the script, not here.
    const QString marker = folder + u'/' + fileName + QStringLiteral(".ran");
    const QString program = folder + u'/' + fileName + QStringLiteral(".sh");
    TestSupport::writeFile(program, "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
    // Exec names the script itself, so it needs the execute bit. setPermissions() replaces the
    // whole mode, which is why read and write are listed too.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TestSupport::writeFile(folder + u'/' + fileName + QStringLiteral(".desktop"),
                           "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() +
                               "\nExec=" + program.toUtf8() + "\n" + moreLines);
    return marker;
}

} // namespace DesktopFixtures
