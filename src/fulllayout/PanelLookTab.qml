pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Nalia

// The Look tab of the settings panel: the stage background (theme, custom colours, photo),
// the accent colour, the glass, the appearance and the stage's effects.
ColumnLayout {
    id: tab

    required property NaliaController c
    readonly property NaliaSettings settings: c.settings

    spacing: Theme.spacingRoomy

    PanelLookModel {
        id: look

        controller: tab.c
    }

    PanelSection {
        title: "Background"
    }
    GridLayout {
        objectName: "themes"
        Layout.fillWidth: true
        columns: 4
        columnSpacing: Theme.spacing
        rowSpacing: Theme.spacing

        Repeater {
            model: look.themes

            AbstractButton {
                id: tile

                required property var modelData
                required property int index
                readonly property bool selected: index === look.selectedTheme

                objectName: "theme" + index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.minimumWidth: 10
                focusPolicy: Qt.NoFocus
                onClicked: {
                    if (look.pick(index))
                        photoChooser.open()
                }

                contentItem: Column {
                    spacing: Theme.spacingSmall

                    GradientTile {
                        objectName: "swatch"
                        width: parent.width
                        height: 40
                        radius: Theme.radiusMedium
                        colors: tile.modelData.colors
                        blobA: tile.modelData.blobA
                        blobB: tile.modelData.blobB

                        SymbolIcon {
                            anchors.centerIn: parent
                            visible: tile.modelData.symbol !== ""
                            symbol: tile.modelData.symbol || "photo"
                            size: 13
                            color: Theme.white
                        }
                        Rectangle {
                            objectName: "border"
                            anchors.fill: parent
                            radius: Theme.radiusMedium
                            color: "transparent"
                            border.width: tile.selected ? 2 : 0.8
                            border.color: tile.selected ? Theme.gold
                                                                  : Theme.whiteAt(0.25)
                        }
                    }
                    InkText {
                        width: parent.width
                        text: tile.modelData.name
                        size: 9
                        font.weight: Font.Medium
                        inkOpacity: 0.85
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Theme.fitSwatchMinimumSize
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
    RowLayout {
        objectName: "customColours"
        visible: look.showsCustomColours

        PanelColorButton {
            title: "Colour 1"
            color: look.color1
            onPicked: color => look.color1 = color
        }
        Item {
            Layout.fillWidth: true
        }
        PanelColorButton {
            title: "Colour 2"
            color: look.color2
            onPicked: color => look.color2 = color
        }
    }
    InkText {
        Layout.fillWidth: true
        visible: look.showsCustomColours
        text: "Tip: pick the same colour twice for a solid background."
        size: 10.5
        inkOpacity: 0.6
        wrapMode: Text.Wrap
    }
    RowLayout {
        objectName: "photoRow"
        visible: look.showsPhotoRow

        InkText {
            objectName: "photoLabel"
            Layout.fillWidth: true
            text: look.photoLabel
            size: 11
            inkOpacity: 0.75
            elide: Text.ElideMiddle
        }
        NaliaButton {
            objectName: "choosePhoto"
            text: "Choose photo…"
            onClicked: photoChooser.open()
        }
    }

    PanelSection {
        title: "App Icon"
    }
    AppIconPicker {
        objectName: "appIcons"
        Layout.fillWidth: true
        icons: AppIconManager
        columns: 3
        size: 64
        ink: Theme.ink
    }

    PanelSection {
        title: "Accent colour"
    }
    NaliaSwitch {
        objectName: "followMood"
        Layout.fillWidth: true
        text: "Follow her mood"
        checked: tab.settings.accentFollowsMood
        onToggled: tab.settings.accentFollowsMood = checked
    }
    PanelColorButton {
        objectName: "accent"
        visible: !tab.settings.accentFollowsMood
        title: "Accent"
        color: look.accent
        onPicked: color => look.accent = color
    }

    PanelSection {
        title: "Glass"
    }
    PanelSlider {
        objectName: "glass"
        Layout.fillWidth: true
        title: "Intensity"
        valueText: look.glassText
        value: tab.settings.glass
        onMoved: value => tab.settings.glass = value
    }
    RowLayout {
        InkText {
            text: "Appearance"
        }
        NaliaSegments {
            objectName: "appearance"
            namePrefix: "segment"
            Layout.fillWidth: true
            labels: ["System", "Light", "Dark"]
            currentIndex: look.appearanceIndex
            onChosen: index => look.appearanceIndex = index
        }
    }

    PanelSection {
        title: "Effects"
    }
    Repeater {
        model: [["Sparkles", "sparkles"], ["Jewelry glints", "glints"],
            ["Speaking aura", "aura"], ["Animated background", "animatedBackground"]]

        NaliaSwitch {
            required property var modelData

            objectName: modelData[1]
            Layout.fillWidth: true
            text: modelData[0]
            checked: tab.settings[modelData[1]]
            onToggled: tab.settings[modelData[1]] = checked
        }
    }

    FileDialog {
        id: photoChooser

        title: "Choose a background photo for Nalia"
        nameFilters: ["Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.heic *.tif *.tiff)"]
        onAccepted: look.usePhoto(selectedFile)
    }
}
