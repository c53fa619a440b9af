import QtQuick
import Nalia

// The main window's content while it is the mini floating window: the mini window's view over
// the character's stage in its close-up. The view makes the stage with a loader of its own,
// which cannot make a bound component: the stage reads this view by its id unbound.
// qmllint disable unqualified
ContentView {
    id: miniWindow

    controller: NaliaController
    stage: Component {
        NaliaCharacterStageView {
            emotion: miniWindow.controller.currentEmotion
            liveState: miniWindow.controller.liveState
            level: miniWindow.level
            mouthFrame: miniWindow.controller.speech.mouthFrame
            stageMode: miniWindow.stageMode
            compact: miniWindow.mini
            onTapCharacter: miniWindow.controller.tapReaction()
        }
    }
}
