/*
 * Pulls in the QML plugin and returns NaliaApp::run's result as exit code.
 */
#include "app/NaliaApp.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(NaliaPlugin)

int main(int argc, char *argv[]) {
    return NaliaApp::run(argc, argv);
}
