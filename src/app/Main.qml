import QtQuick
import QtQuick.Controls
import Nalia

ApplicationWindow {
    objectName: "mainWindow"
    title: "Nalia"
    width: 1100
    height: 760
    minimumWidth: 820
    minimumHeight: 600
    visible: true
    color: Theme.window
}
