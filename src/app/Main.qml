import QtQuick
import QtQuick.Controls

ApplicationWindow {
    objectName: "mainWindow"
    title: "Nalia"
    width: 1100
    height: 720
    minimumWidth: 720
    minimumHeight: 520
    visible: true
    color: "#12081f"
}
