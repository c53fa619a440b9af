pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nalia

// The Memory tab of the settings panel: what she remembers about the user, each fact edited in
// place or deleted, a new one added, and the file they are kept in.
ColumnLayout {
    id: tab

    required property NaliaController c
    // The panel, which keeps the add field's text while other tabs are shown.
    required property SettingsPanelModel frame

    spacing: Theme.spacingMedium

    PanelMemoryModel {
        id: memory

        controller: tab.c
    }

    function addFact() {
        memory.add(tab.frame.newFact)
        tab.frame.newFact = ""
    }

    PanelSection {
        title: "What Nalia remembers about you"
    }
    InkText {
        objectName: "empty"
        Layout.fillWidth: true
        visible: !memory.hasFacts
        text: "Nothing yet. Tell her things like “my name is…”, “I love…”, or say “remember that …”."
        size: 11
        inkOpacity: 0.65
        wrapMode: Text.Wrap
    }
    Repeater {
        model: memory.facts

        Rectangle {
            id: row

            required property int index
            required property string factId
            required property string text

            objectName: "fact" + index
            Layout.fillWidth: true
            implicitHeight: factRow.implicitHeight + 16
            radius: Theme.radiusMedium
            color: Theme.whiteAt(0.08)

            RowLayout {
                id: factRow

                anchors.fill: parent
                anchors.margins: Theme.spacing

                NaliaTextField {
                    objectName: "field"
                    Layout.fillWidth: true
                    text: row.text
                    onTextEdited: memory.edit(row.factId, text)
                }
                IconButton {
                    objectName: "delete"
                    symbol: "trash"
                    help: "Forget this fact"
                    onClicked: memory.remove(row.factId)
                }
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing

        NaliaTextField {
            objectName: "newFact"
            Layout.fillWidth: true
            text: tab.frame.newFact
            placeholderText: "Add a fact…"
            onTextEdited: tab.frame.newFact = text
            onAccepted: tab.addFact()
        }
        NaliaButton {
            objectName: "add"
            text: "Add"
            onClicked: tab.addFact()
        }
    }
    TextEdit {
        objectName: "footer"
        Layout.fillWidth: true
        text: memory.footer
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.WrapAnywhere
        font.family: Theme.fontRounded
        font.pixelSize: Theme.captionSize
        color: Theme.inkAt(0.45)
    }
}
