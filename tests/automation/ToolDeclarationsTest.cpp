/*
 * Pins the tool list that MacControl declares, and the keyword test that decides whether a text
 * looks like a request for those tools. The list is checked twice: shapeOf condenses each
 * declaration to one line so that names, types and order can be read at a glance, and a few
 * entries are then compared as full JSON. A change to a name, a type, a required parameter or the
 * order of the tools has to be made here too.
 */
#include "automation/MacControlTools.h"
#include "support/QtPrinters.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// "name(param:TYPE,…)[required,…]" for one declaration; "name" alone for one without
// parameters. Properties are listed in key order, the required names in theirs.
QString shapeOf(const QJsonObject &declaration) {
    QString shape = declaration.value("name").toString();
    // A tool without parameters must leave the key out altogether; an empty "parameters" object
    // would give "name()[]" instead of the bare name.
    if (!declaration.contains("parameters"))
        return shape;
    const QJsonObject parameters = declaration.value("parameters").toObject();
    EXPECT_EQ(parameters.value("type").toString(), QString("OBJECT")) << shape.toStdString();
    QStringList properties;
    const QJsonObject schema = parameters.value("properties").toObject();
    // QJsonObject iterates in key order, not in the order of declaration. So notes_create shows
    // body before title, while its required array keeps title before body.
    for (auto it = schema.begin(); it != schema.end(); ++it) {
        // Each property holds exactly these two keys; an extra one, such as a list of allowed
        // values, fails here.
        EXPECT_EQ(it.value().toObject().keys(), (QStringList{"description", "type"}));
        properties.append(it.key() + u':' + it.value().toObject().value("type").toString());
    }
    QStringList required;
    for (const QJsonValue &name : parameters.value("required").toArray())
        required.append(name.toString());
    return shape + u'(' + properties.join(u',') + QStringLiteral(")[") + required.join(u',') + u']';
}

} // namespace

TEST(ToolDeclarations, TheTwentyOneToolsInOrder) {
    // An empty pair of brackets means that "required" is present but holds no names, as for
    // notes_list_recent and set_dark_mode, whose parameter may be left out.
    const QStringList expected = {
        "music_control(action:STRING)[action]",
        "music_play(artist:STRING,kind:STRING,query:STRING)[query]",
        "music_now_playing",
        "music_set_volume(level:INTEGER)[level]",
        "notes_create(body:STRING,title:STRING)[title,body]",
        "notes_append(text:STRING,title:STRING)[title,text]",
        "notes_search(query:STRING)[query]",
        "notes_read(title:STRING)[title]",
        "notes_list_recent(count:INTEGER)[]",
        "safari_open_url(url:STRING)[url]",
        "web_search(query:STRING)[query]",
        "safari_current_tab",
        "safari_list_tabs",
        "reminders_add(due:STRING,list:STRING,title:STRING)[title]",
        "reminders_list_today",
        "calendar_add_event(calendar:STRING,duration_minutes:INTEGER,start:STRING,title:STRING)"
        "[title,start]",
        "calendar_list_today",
        "finder_open(path:STRING)[path]",
        "open_app(name:STRING)[name]",
        "system_set_volume(level:INTEGER)[level]",
        "set_dark_mode(on:BOOLEAN)[]",
    };
    QStringList shapes;
    for (const QJsonValue &declaration : MacControl::toolDeclarations())
        shapes.append(shapeOf(declaration.toObject()));
    EXPECT_EQ(shapes, expected);
}

TEST(ToolDeclarations, SerialisedEntriesWordForWord) {
    const QJsonArray &tools = MacControl::toolDeclarations();
    // Stops here if the count is off, because the entries below are picked by fixed index up to
    // 20.
    ASSERT_EQ(tools.size(), 21);
    // The compact form has no blanks between tokens and lists keys alphabetically, which is why
    // "description" stands before "name" in the expected texts.
    const auto json = [&](int index) {
        return QString::fromUtf8(
            QJsonDocument(tools.at(index).toObject()).toJson(QJsonDocument::Compact));
    };
    EXPECT_EQ(
        json(2),
        QString(
            R"({"description":"What is playing in the media player right now.","name":"music_now_playing"})"));
    EXPECT_EQ(
        json(20),
        QString(
            R"({"description":"Turn desktop dark mode on or off (omit 'on' to toggle).","name":"set_dark_mode","parameters":{"properties":{"on":{"description":"true = dark, false = light","type":"BOOLEAN"}},"required":[],"type":"OBJECT"}})"));
    EXPECT_EQ(
        json(0),
        QString(
            R"({"description":"Control the media player's playback.","name":"music_control","parameters":{"properties":{"action":{"description":"play | pause | toggle | next | previous","type":"STRING"}},"required":["action"],"type":"OBJECT"}})"));
    EXPECT_EQ(
        json(15),
        QString(
            R"({"description":"Add an event to the Calendar app.","name":"calendar_add_event","parameters":{"properties":{"calendar":{"description":"optional calendar name","type":"STRING"},"duration_minutes":{"description":"default 60","type":"INTEGER"},"start":{"description":"local start yyyy-MM-dd'T'HH:mm","type":"STRING"},"title":{"description":"event title","type":"STRING"}},"required":["title","start"],"type":"OBJECT"}})"));
    // The entry for music_play is read field by field, since its description is long and the shape
    // test already covers its parameters.
    const QJsonObject musicPlay = tools.at(1).toObject();
    EXPECT_EQ(musicPlay.value("description").toString(),
              QString("Play music in the media player (library first, then the music "
                      "catalog). Strip filler like 'play' / 'on apple music' and normalise "
                      "misspellings to the canonical title and artist, e.g. 'saltwatertelegraf' "
                      "-> query 'Saltwater Telegraph', artist 'Odessa Vane'. Never use YouTube "
                      "unless the user explicitly says YouTube."));
    const QJsonObject kind = musicPlay.value("parameters")["properties"]["kind"].toObject();
    EXPECT_EQ(kind.value("description").toString(),
              QString("song | artist | album | playlist | any"));
}

// The two calls must return a reference to the same array, which the comparison of addresses
// shows. The copy is taken before the second call, so a call that altered the shared array would
// make the values differ.
TEST(ToolDeclarations, BuiltOnceAndNeverChanged) {
    const QJsonArray &first = MacControl::toolDeclarations();
    const QJsonArray copy = first;
    const QJsonArray &second = MacControl::toolDeclarations();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second, copy);
}

TEST(MacRequestKeywords, PlainSubstringsOfTheLowerCasedText) {
    // Matching ignores case and word boundaries, so a keyword inside a longer word counts. Blanks
    // that belong to a keyword count too: "please open the" matches, but "could you open" ends
    // before the blank and does not.
    const std::vector<std::pair<const char *, bool>> cases = {
        {"What's on my AGENDA?", true},
        {"anything due today", true},
        {"Grab my notebook", true},     // "note" inside a word
        {"set the table please", true}, // "tab" inside "table"
        {"please open the pod bay doors", true},
        {"Check example.COM for me", true},
        {"it's so quiet in here", false},
        {"could you open", false}, // "open " needs its blank
        {"how are you feeling?", false},
        {"tell me a joke about cats", false},
        {"", false},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(MacControl::looksLikeMacRequest(QString::fromUtf8(text)), expected) << text;
}
