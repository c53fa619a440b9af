/*
 * Builds the JSON that tells the language model which functions it may call and with what
 * arguments. The table in buildDeclarations has one fn call per tool, and fn turns that row into a
 * JSON object, adding a schema when the row lists parameters. Tool descriptions pass through
 * PlatformWords::said before they are stored; parameter descriptions go in as written.
 * toolDeclarations builds the table on its first call and hands out the same array from then on.
 */
#include "automation/MacControlTools.h"

#include "platform/PlatformWords.h"

#include <QStringList>
#include <initializer_list>

namespace {

// One row of a tool's parameter list. The pointers own nothing: they refer to string literals in
// the table and are copied into JSON strings by fn.
struct Parameter {
    const char *name;
    const char *type;
    const char *description;
};

// One declaration: name and description, and the parameter schema when there are parameters.
QJsonObject fn(const char *name, const QString &description,
               std::initializer_list<Parameter> properties = {},
               std::initializer_list<const char *> required = {}) {
    QJsonObject declaration = {{QStringLiteral("name"), QString::fromUtf8(name)},
                               {QStringLiteral("description"), description}};
    // A tool without parameters has no "parameters" key at all, rather than an empty schema;
    // music_now_playing ends up with just its name and description.
    if (properties.size() == 0)
        return declaration;
    QJsonObject schema;
    // The parameter's name becomes its key, so names must be unique within one tool: insert would
    // replace an earlier entry of the same name.
    for (const Parameter &parameter : properties)
        schema.insert(
            QString::fromUtf8(parameter.name),
            QJsonObject{{QStringLiteral("type"), QString::fromUtf8(parameter.type)},
                        {QStringLiteral("description"), QString::fromUtf8(parameter.description)}});
    // Nothing compares these names with the schema, so a required name has to be spelled exactly
    // like its parameter. When a tool leaves the list out, as notes_list_recent does, the array is
    // present but empty, and all its parameters are optional.
    QJsonArray requiredNames;
    for (const char *parameter : required)
        requiredNames.append(QString::fromUtf8(parameter));
    // For music_set_volume this gives type "OBJECT", a "properties" object in which "level" has
    // type "INTEGER" and description "0-100", and "required" holding just "level".
    declaration.insert(QStringLiteral("parameters"),
                       QJsonObject{{QStringLiteral("type"), QStringLiteral("OBJECT")},
                                   {QStringLiteral("properties"), schema},
                                   {QStringLiteral("required"), requiredNames}});
    return declaration;
}

// The last list of a row names the parameters the model must send; the others may be missing from
// a call, as "due" and "list" may for reminders_add. Defaults such as "default 60", ranges such as
// "0-100" and the date form are plain text for the model: nothing here enforces them, so the code
// that carries out the call has to agree with the wording. The tool names are what the model sends
// back, so a renamed tool also has to be renamed where calls are told apart.
QJsonArray buildDeclarations() {
    // Neighbouring literals are joined without a separator, so the space at the end of a piece
    // keeps two words apart when a long description is split over lines.
    return {
        fn("music_control", PlatformWords::said("Control Apple Music playback."),
           {{"action", "STRING", "play | pause | toggle | next | previous"}}, {"action"}),
        fn("music_play",
           PlatformWords::said("Play music in the Apple Music app (library first, then the Apple "
                               "Music catalog). Strip "
                               "filler like 'play' / 'on apple music' and normalise misspellings "
                               "to the canonical title and "
                               "artist, e.g. 'saltwatertelegraf' -> query 'Saltwater Telegraph', "
                               "artist 'Odessa Vane'. "
                               "Never use YouTube unless the user explicitly says YouTube."),
           {{"query", "STRING",
             "canonical song, album or playlist title (or artist name when kind=artist)"},
            {"artist", "STRING", "canonical artist name, if known"},
            {"kind", "STRING", "song | artist | album | playlist | any"}},
           {"query"}),
        fn("music_now_playing", PlatformWords::said("What is playing in Apple Music right now.")),
        fn("music_set_volume", PlatformWords::said("Set Apple Music's own volume."),
           {{"level", "INTEGER", "0-100"}}, {"level"}),
        fn("notes_create", PlatformWords::said("Create a new note in Apple Notes."),
           {{"title", "STRING", "note title"}, {"body", "STRING", "note text"}}, {"title", "body"}),
        fn("notes_append",
           PlatformWords::said("Append text to an existing Apple Note (matched by title)."),
           {{"title", "STRING", "title (or part) of the note"},
            {"text", "STRING", "text to append"}},
           {"title", "text"}),
        fn("notes_search", PlatformWords::said("Search Apple Notes by title and content."),
           {{"query", "STRING", "search text"}}, {"query"}),
        fn("notes_read", PlatformWords::said("Read the content of an Apple Note matched by title."),
           {{"title", "STRING", "title (or part)"}}, {"title"}),
        fn("notes_list_recent", PlatformWords::said("List the most recent Apple Notes."),
           {{"count", "INTEGER", "how many, default 8"}}),
        fn("safari_open_url", PlatformWords::said("Open a URL in Safari."),
           {{"url", "STRING", "full URL or domain"}}, {"url"}),
        fn("web_search", PlatformWords::said("Search the web in Safari."),
           {{"query", "STRING", "search query"}}, {"query"}),
        fn("safari_current_tab",
           PlatformWords::said("Get the title and URL of Safari's current tab.")),
        fn("safari_list_tabs", PlatformWords::said("List open Safari tabs (titles and URLs).")),
        fn("reminders_add", PlatformWords::said("Add a reminder to the Reminders app."),
           {{"title", "STRING", "reminder text"},
            {"due", "STRING", "optional local due date-time yyyy-MM-dd'T'HH:mm"},
            {"list", "STRING", "optional list name"}},
           {"title"}),
        fn("reminders_list_today",
           PlatformWords::said("List incomplete reminders due today or overdue.")),
        fn("calendar_add_event", PlatformWords::said("Add an event to the Calendar app."),
           {{"title", "STRING", "event title"},
            {"start", "STRING", "local start yyyy-MM-dd'T'HH:mm"},
            {"duration_minutes", "INTEGER", "default 60"},
            {"calendar", "STRING", "optional calendar name"}},
           {"title", "start"}),
        fn("calendar_list_today", PlatformWords::said("List today's Calendar events.")),
        fn("finder_open",
           PlatformWords::said("Open a folder or file in Finder, e.g. Downloads, Desktop, "
                               "Documents, or a path like "
                               "~/Projects."),
           {{"path", "STRING", "folder name or path"}}, {"path"}),
        fn("open_app", PlatformWords::said("Open (launch) any Mac app by name."),
           {{"name", "STRING", "app name, e.g. Xcode"}}, {"name"}),
        fn("system_set_volume", PlatformWords::said("Set the Mac's output volume."),
           {{"level", "INTEGER", "0-100"}}, {"level"}),
        fn("set_dark_mode",
           PlatformWords::said("Turn macOS dark mode on or off (omit 'on' to toggle)."),
           {{"on", "BOOLEAN", "true = dark, false = light"}}),
    };
}

} // namespace

namespace MacControl {

const QJsonArray &toolDeclarations() {
    // A local static is initialised once even if several threads arrive together, and it lives
    // until the program ends, so the returned reference stays valid. The platform wording is
    // therefore fixed at the first call.
    static const QJsonArray declarations = buildDeclarations();
    return declarations;
}

} // namespace MacControl
