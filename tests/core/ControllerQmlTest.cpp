/*
 * Loads a small view from QML source and checks that its bindings reach the same controller object
 * that C++ gets from shared(). The view is read once as loaded, then again after C++ changes the
 * toast and the panel, so the second round passes only if the bindings follow the change.
 */
#include "controller/NaliaController.h"
#include "support/QmlFixture.h"
#include "voice/SpeechManager.h"

#include <gtest/gtest.h>

TEST(ControllerInQml, ViewsSeeTheOneControllerItsServicesAndItsLists) {
    const auto view = QmlFixture::fromSource(R"(
        import QtQuick
        import Nalia
        Item {
            property var controller: NaliaController
            property bool playing: NaliaController.music.isPlaying
            property string toast: NaliaController.toast
            property bool notesOpen: NaliaController.panel === NaliaController.SidePanel.Notes
            property string firstLine: lines.count > 0 ? lines.itemAt(0).line : ""
            Repeater {
                id: lines
                model: NaliaController.messages
                delegate: Item {
                    required property string text
                    property string line: text
                }
            }
        })");
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    NaliaController &controller = NaliaController::shared();
    QObject *root = view->root();
    EXPECT_EQ(root->property("controller").value<QObject *>(), &controller);
    // With CppOwnership the QML engine won't delete the object, even once no script refers to it.
    EXPECT_EQ(QQmlEngine::objectOwnership(&controller), QQmlEngine::CppOwnership);
    // first() needs a non-empty list, so this relies on the controller already holding a message.
    EXPECT_EQ(root->property("firstLine").toString(), controller.messages().first().text);

    controller.flash("Hello from C++");
    controller.togglePanel(NaliaController::SidePanel::Notes);
    EXPECT_EQ(root->property("toast").toString(), "Hello from C++");
    EXPECT_TRUE(root->property("notesOpen").toBool());
    EXPECT_FALSE(root->property("playing").toBool());
}
