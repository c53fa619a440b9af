/*
 * Drives a VoiceListener through actions and checks, by property name, what a view bound to it
 * would read and be told. A table pairs each name with an action, the value then expected and
 * whether a change is announced. For every row a fresh rig gets two spies, one on the property's
 * own notify signal and one on the general changed signal, before the action runs. Both spies must
 * agree with the row.
 */
#include "ListeningRig.h"
#include "characters/CharacterTesting.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

// An unknown name gives index -1 and so an invalid property without a notify signal, which the
// test's ASSERT_TRUE catches before the property is read.
QMetaProperty propertyNamed(const char *name) {
    const QMetaObject &meta = VoiceListener::staticMetaObject;
    return meta.property(meta.indexOfProperty(name));
}

} // namespace

// The views bind to these names: each value announces its own change, and only a real one.
TEST(ListenerProperties, EachShownValueAnnouncesItsOwnChangeByTheNameTheViewsBind) {
    forgetStoredCharacter();
    struct Case {
        const char *property;
        std::function<void(ListeningRig &)> act;
        QVariant shown;
        bool announced;
    };
    const QList<Case> cases = {
        {"isListening", [](ListeningRig &r) { r.listener.startListening(r.send()); }, true, true},
        {"handsFree", [](ListeningRig &r) { r.listener.startHandsFree(r.send()); }, true, true},
        {"wakeWordMode", [](ListeningRig &r) { r.listener.startWakeWordMode(r.send()); }, true,
         true},
        {"micStatus", [](ListeningRig &r) { r.listener.startWakeWordMode(r.send()); },
         QStringLiteral("Say 'Hey Nalia'…"), true},
        {"wakeWordDetected",
         [](ListeningRig &r) {
             r.listener.startWakeWordMode(r.send());
             // One tick of the loop is needed here, as hear() speaks into the newest request and
             // would dereference null without one.
             r.run(1.0 / VoiceListener::ticksPerSecond); // the first request opens
             r.recognizer.hear(QStringLiteral("hey nalia"));
         },
         true, true},
        {"recognizedTranscript",
         [](ListeningRig &r) { r.listener.showStaged(QStringLiteral("play some music"), 0.5); },
         QStringLiteral("play some music"), true},
        {"micLevel", [](ListeningRig &r) { r.listener.showStaged({}, 0.5); }, 0.5, true},
        {"awaitingReply", [](ListeningRig &r) { r.listener.setProperty("awaitingReply", true); },
         true, true},
        {"awaitingReply", [](ListeningRig &r) { r.listener.setProperty("awaitingReply", false); },
         false, false},
        {"micLevel", [](ListeningRig &r) { r.listener.showStaged({}, 0); }, 0.0, false},
    };
    for (const Case &c : cases) {
        ListeningRig rig;
        const QMetaProperty property = propertyNamed(c.property);
        ASSERT_TRUE(property.hasNotifySignal()) << c.property;
        QSignalSpy own(&rig.listener, property.notifySignal());
        QSignalSpy any(&rig.listener, &VoiceListener::changed);
        c.act(rig);
        EXPECT_EQ(property.read(&rig.listener), c.shown) << c.property;
        // Only whether a signal came is compared, not how often. The last two rows set values the
        // rig already has, so neither spy may record anything.
        EXPECT_EQ(!own.isEmpty(), c.announced) << c.property;
        EXPECT_EQ(!any.isEmpty(), c.announced) << c.property;
    }
}
