import QtQuick
import Nalia

// The column of glass cards along the full window's leading edge: music, quick notes and the
// desktop. It scrolls, without a bar, when the window is too short for all three.
Flickable {
    id: dock

    property NaliaController c: NaliaController
    property color accent: Theme.gold

    implicitWidth: 276
    implicitHeight: contentHeight
    contentWidth: width
    contentHeight: cards.implicitHeight + 4
    boundsBehavior: Flickable.StopAtBounds
    // Only when it scrolls: the cards' glow reaches past the column.
    clip: contentHeight > height

    Column {
        id: cards

        y: 2
        width: dock.width
        spacing: Theme.spacingComfortable

        MusicGlassWidget {
            objectName: "musicCard"
            width: cards.width
            c: dock.c
            accent: dock.accent
        }
        NotesGlassWidget {
            objectName: "notesCard"
            width: cards.width
            c: dock.c
            accent: dock.accent
        }
        MacSystemGlassWidget {
            objectName: "macCard"
            width: cards.width
            c: dock.c
            accent: dock.accent
        }
    }
}
