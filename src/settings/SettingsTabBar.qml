pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nalia

// The settings' tabs, each its symbol over its title; choosing one shows and stores it.
TabBar {
    id: bar

    required property SettingsWindowModel model

    currentIndex: model.tabIndex

    background: Rectangle {
        color: Theme.inkAt(0.04)
    }

    Repeater {
        model: bar.model.tabTitles

        TabButton {
            id: tabButton

            required property string modelData
            required property int index

            objectName: "tab_" + bar.model.tabIDs[index]
            focusPolicy: Qt.NoFocus
            topPadding: Theme.spacingCompact
            bottomPadding: Theme.spacingSmall
            onClicked: bar.model.tabIndex = tabButton.index

            contentItem: Column {
                spacing: Theme.spacingTiny

                SymbolIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    symbol: bar.model.tabSymbols[tabButton.index]
                    size: Theme.title3Size
                    color: tabButton.checked ? Theme.goldInk : Theme.inkSecondary
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: tabButton.modelData
                    textFormat: Text.PlainText
                    font.family: Theme.fontRounded
                    font.pixelSize: Theme.subheadlineSize
                    color: tabButton.checked ? Theme.ink : Theme.inkSecondary
                }
            }
        }
    }
}
