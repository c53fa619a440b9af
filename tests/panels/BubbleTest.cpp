#include "support/QmlFixture.h"

#include <QDateTime>
#include <QJSValue>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A bubble in a column of the given width whose actions count their clicks.
std::unique_ptr<QmlFixture> bubble(const QVariantMap &properties, const QByteArray &actions) {
    const QByteArray qml =
        "import QtQuick\nimport Nalia\nItem { width: 300; height: 160\n"
        "  property var clicks: ({speak: 0, copy: 0, saveNote: 0})\n"
        "  function count(name) { clicks[name] += 1; clicks = clicks }\n"
        "  property bool light: false\n"
        "  Binding { target: Theme; property: 'light'; value: light }\n"
        "  property alias b: b\n"
        "  Bubble { id: b; objectName: 'bubble'; width: parent.width; companionName: 'Mia'\n"
        "    isUser: false; text: ''; emotion: 'Happy'; timestamp: new Date()\n" +
        actions + " } }";
    auto view = QmlFixture::fromSource(qml, {}, QSize(300, 160));
    if (view->ok())
        for (auto p = properties.cbegin(); p != properties.cend(); ++p)
            view->find<QQuickItem>("bubble")->setProperty(p.key().toUtf8(), p.value());
    return view;
}

const QByteArray allActions = "speakAction: () => count('speak'); copyAction: () => "
                              "count('copy'); saveNoteAction: () => count('saveNote')\n";

struct ActionCase {
    bool isUser;
    QByteArray actions;
    QStringList shown;
};

} // namespace

// A button shows only with its action, Speak never on the user's own line; each click runs
// its action once.
TEST(Bubble, ShowsAButtonForEachActionGiven) {
    for (const ActionCase &c : {
             ActionCase{false, allActions, {"speak", "copy", "saveNote"}},
             {true, allActions, {"copy", "saveNote"}},
             {false, "copyAction: () => count('copy')\n", {"copy"}},
             {false, "", {}},
         }) {
        SCOPED_TRACE(testing::Message() << c.isUser << " " << c.actions.toStdString());
        const auto view = bubble({{"isUser", c.isUser}, {"text", "hello"}}, c.actions);
        ASSERT_TRUE(view->ok()) << view->errors().toStdString();
        ASSERT_TRUE(view->show());
        for (const QString name : {"speak", "copy", "saveNote"}) {
            auto *button = view->find<QQuickItem>(name);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isVisible(), c.shown.contains(name)) << name.toStdString();
            if (c.shown.contains(name))
                view->click(button);
        }
        const QVariantMap clicks = view->root()->property("clicks").toMap();
        for (const QString name : {"speak", "copy", "saveNote"})
            EXPECT_EQ(clicks.value(name).toInt(), c.shown.contains(name) ? 1 : 0)
                << name.toStdString();
    }
}

// The user's line: "You", grey, gold box, text at the trailing edge, no stripe. The
// companion's: the name and the mood's label in the mood's hue, lightened on the dark look's
// glass as far as it takes to read, the stripe, leading text.
TEST(Bubble, SenderLineAndSidesFollowWhoSpoke) {
    const QDateTime at(QDate(2025, 3, 4), QTime(21, 41));
    for (const bool isUser : {true, false}) {
        const auto view = bubble(
            {{"isUser", isUser}, {"text", "hi"}, {"emotion", "Playful"}, {"timestamp", at}}, "");
        ASSERT_TRUE(view->ok()) << view->errors().toStdString();
        ASSERT_TRUE(view->show());
        auto *sender = view->find<QQuickItem>("sender");
        EXPECT_EQ(sender->property("text").toString(),
                  isUser ? QString("You") : QString("Mia \u00B7 Playful"));
        // Hours and minutes, no seconds, whatever the locale's short form holds.
        const QString time = view->find<QQuickItem>("time")->property("text").toString();
        EXPECT_TRUE(time == "21:41" || time == "9:41 PM") << time.toStdString();
        const QColor senderColor = sender->property("color").value<QColor>();
        if (isUser) {
            EXPECT_NEAR(senderColor.alphaF(), 0.64, 0.01);
            EXPECT_EQ(senderColor.rgb(), qRgb(255, 255, 255));
        } else {
            const QColor mood = QColor::fromRgbF(0.98f, 0.36f, 0.62f);
            EXPECT_NEAR(senderColor.hslHueF(), mood.hslHueF(), 0.01);
            EXPECT_GT(senderColor.lightnessF(), mood.lightnessF());
            EXPECT_NEAR(senderColor.alphaF(), 1, 0.01);
        }
        EXPECT_EQ(view->find<QQuickItem>("stripe")->isVisible(), !isUser);
        auto *message = view->find<QQuickItem>("message");
        auto *box = view->find<QQuickItem>("box");
        EXPECT_NEAR(box->width(), isUser ? 300 : 300 - 11, 0.5) << "full width";
        // A short text sits at its side of the full-width box.
        const QRectF text = message->mapRectToItem(box, message->boundingRect());
        const double textRight = text.left() + message->property("contentWidth").toDouble();
        if (isUser)
            EXPECT_GT(textRight, box->width() - 20);
        else
            EXPECT_LT(textRight, 40);
    }
}

// Markup is shown as it stands; an empty text keeps its box; a long one wraps; the light
// appearance darkens the text.
TEST(Bubble, TextIsPlainSelectableAndWraps) {
    const auto view = bubble({{"text", "<b>x</b>"}}, "");
    ASSERT_TRUE(view->ok()) << view->errors().toStdString();
    ASSERT_TRUE(view->show());
    auto *message = view->find<QQuickItem>("message");
    auto *box = view->find<QQuickItem>("box");
    EXPECT_EQ(message->property("length").toInt(), 8);
    EXPECT_TRUE(message->property("selectByMouse").toBool());
    EXPECT_EQ(message->property("color").value<QColor>().rgba(), qRgba(255, 255, 255, 255));

    auto *b = view->find<QQuickItem>("bubble");
    b->setProperty("text", QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return message->property("length").toInt() == 0; }));
    const double lineHeight = box->height() - 16;
    EXPECT_GE(lineHeight, 10) << "an empty text keeps its box";
    b->setProperty("text", QString("a long line that goes on ").repeated(12));
    const int lines = message->property("lineCount").toInt();
    EXPECT_GT(lines, 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->height() >= 16 + lines * lineHeight - 1; }));

    view->root()->setProperty("light", true);
    const QColor ink = message->property("color").value<QColor>();
    EXPECT_EQ(ink.rgb(), qRgb(0, 0, 0));
    EXPECT_NEAR(ink.alphaF(), 0.85, 0.01);
}
