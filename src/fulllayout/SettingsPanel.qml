pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nalia

// The full window's settings side panel: a glass card with its title and close button, a bar
// of six tabs and the chosen tab below, scrolling when it is taller than the card allows. A
// panel starts on the process-wide first tab; the text of the Memory tab's add field lives as
// long as the panel.
Item {
    id: panel

    property NaliaController c: NaliaController
    // Maps of "keys" and "description" for the More tab.
    property var shortcuts: PanelShortcutLegend.rows

    readonly property alias tab: frame.tab

    implicitWidth: 360
    implicitHeight: Math.min(600, column.implicitHeight + 28)

    SettingsPanelModel {
        id: frame
    }

    GlassBackground {
        anchors.fill: parent
        radius: Theme.radiusCard
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: Theme.spacingRoomy
        spacing: Theme.spacingComfortable

        RowLayout {
            Layout.fillWidth: true

            InkText {
                text: "Settings"
                size: 15
                font.weight: Font.DemiBold
            }
            Item {
                Layout.fillWidth: true
            }
            CloseButton {
                objectName: "close"
                onClicked: panel.c.togglePanel(NaliaController.SidePanel.Settings)
            }
        }

        RowLayout {
            objectName: "tabBar"
            Layout.fillWidth: true
            spacing: Theme.spacingSmall

            Repeater {
                model: frame.tabs

                AbstractButton {
                    id: tabButton

                    required property var modelData
                    required property int index
                    readonly property bool selected: tabButton.index === frame.tab

                    objectName: "tab" + modelData.title
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    focusPolicy: Qt.NoFocus
                    topPadding: Theme.spacingCompact
                    bottomPadding: Theme.spacingCompact
                    background: Rectangle {
                        radius: Theme.radiusMedium
                        color: tabButton.selected ? Theme.gold : Theme.whiteAt(0.06)

                        Behavior on color {
                            ColorAnimation {
                                duration: Theme.easeShort
                                easing.type: Easing.OutCubic
                            }
                        }
                    }
                    contentItem: Column {
                        spacing: 3

                        SymbolIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            symbol: tabButton.modelData.symbol
                            size: 12
                            font.weight: Font.DemiBold
                            color: tabButton.selected ? Theme.blackAt(0.85) : Theme.inkAt(0.8)
                        }
                        InkText {
                            objectName: "title"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tabButton.modelData.title
                            size: 9.5
                            font.weight: Font.DemiBold
                            color: tabButton.selected ? Theme.blackAt(0.85) : Theme.inkAt(0.8)
                        }
                    }
                    onClicked: frame.tab = tabButton.index
                }
            }
        }

        ScrollView {
            id: scroll

            objectName: "content"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: contentHeight
            contentWidth: availableWidth
            contentHeight: tabContent.implicitHeight + 8
            ScrollBar.vertical.policy: ScrollBar.AlwaysOff
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            Loader {
                id: tabContent

                // Each tab is made when it is shown, with what it needs of the panel.
                function showTab() {
                    const files = ["PanelLookTab.qml", "PanelCharacterTab.qml",
                        "PanelVoiceTab.qml", "PanelPersonaTab.qml", "PanelMemoryTab.qml",
                        "PanelMoreTab.qml"]
                    const extra = [{}, {}, {}, {}, {
                            frame: frame
                        }, {
                            shortcuts: panel.shortcuts
                        }][frame.tab]
                    setSource(files[frame.tab], Object.assign({
                        c: panel.c
                    }, extra))
                }

                objectName: "tabContent"
                width: scroll.availableWidth
                Component.onCompleted: showTab()

                Connections {
                    target: frame
                    function onTabChanged() {
                        tabContent.showTab()
                    }
                }
            }
        }
    }
}
