/*
 * Checks how conversations and remembered facts are turned into JSON, saved, loaded and protected
 * from loss. Decoding accepts a file as a whole or not at all, and a file that is refused is put
 * aside under another name when it is loaded, so the next save cannot destroy it. Saves go through
 * a temporary file beside the real one, and loading clears away what an interrupted save left
 * there. The last tests cover conversation titles and the memory tags in replies.
 */
#include "core/JsonCoding.h"
#include "core/NaliaStore.h"
#include "platform/InterruptedSaves.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// Whole seconds in March 2025. The files keep no fractions, so records built from these times
// compare equal after a round trip.
QDateTime utc(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute), Qt::UTC);
}

// The parsed value is taken without a check, so pass only well-formed UUID text.
QUuid uuid(const char *text) {
    return *JsonCoding::uuidFromString(QLatin1String(text));
}

ChatMessage line(bool isUser, const QString &text) {
    return {QUuid::createUuid(), isUser, text, NaliaEmotion::happy, utc(1, 9)};
}

Conversation chat(QList<ChatMessage> messages, std::optional<QString> customTitle = {}) {
    return {QUuid::createUuid(), utc(1, 9), utc(2, 10),
            std::move(messages), false,     std::move(customTitle)};
}

// Names of the copies put aside for one store file. Tests count them to see whether a load took
// the file for unreadable.
QStringList asideFiles(const QString &name) {
    return QDir(NaliaStore::dir()).entryList({name + ".unreadable-*"}, QDir::Files);
}

// The exact bytes the encoder must give: keys in alphabetical order, escaped slashes, upper-case
// UUIDs and UTC times ending in Z. The strictness test edits this text by search and replace, so a
// change here must keep the pieces it looks for.
const char *const storedConversations =
    R"([{"created":"2025-03-01T09:00:00Z","customTitle":"Plans A\/B","id":)"
    R"("6F1C2B3A-0D4E-4A5B-8C6D-7E8F9A0B1C2D","isPinned":true,"messages":[)"
    R"({"emotion":"Playful","id":"0F8D2C3A-1B4E-4F6A-9C7D-2E5B8A1F3C90","isUser":true,)"
    R"("text":"Open https:\/\/example.com","timestamp":"2025-03-01T09:30:00Z"}],)"
    R"("updated":"2025-03-02T10:00:00Z"}])";

} // namespace

TEST(NaliaStore, ConversationsEncodeCompactWithEscapedSlashes) {
    const Conversation conversation{
        uuid("6f1c2b3a-0d4e-4a5b-8c6d-7e8f9a0b1c2d"),
        utc(1, 9),
        utc(2, 10),
        {{uuid("0F8D2C3A-1B4E-4F6A-9C7D-2E5B8A1F3C90"), true, "Open https://example.com",
          NaliaEmotion::flirty, utc(1, 9, 30)}},
        true,
        QStringLiteral("Plans A/B")};
    EXPECT_EQ(NaliaStore::encodeConversations({conversation}), QByteArray(storedConversations));
    EXPECT_EQ(NaliaStore::decodeConversations(storedConversations),
              QList<Conversation>{conversation});
}

TEST(NaliaStore, ConversationsSaveAndLoad) {
    const QList<Conversation> conversations = {chat({line(true, "Hi"), line(false, "Hello!")}),
                                               chat({}, "Empty")};
    ASSERT_TRUE(NaliaStore::saveConversations(conversations));
    EXPECT_EQ(NaliaStore::conversationsPath(),
              TestSupport::homeDir() + "/.local/share/Nalia/conversations.json");
    // Conversations are stored on one line, unlike the memory file, which is indented.
    EXPECT_FALSE(readFile(NaliaStore::conversationsPath()).contains('\n'));
    EXPECT_EQ(NaliaStore::loadConversations().records, conversations);
}

TEST(NaliaStore, ConversationDecodingIsStrict) {
    struct Case {
        const char *what;
        QString from, to;
        bool loads;
    };
    // Each case replaces one piece of the good text. Only the custom title may be missing or null,
    // and unknown keys are ignored. With its offset, 9999-12-31T23:59:59-01:00 is already 00:59:59
    // on the first day of the year 10000 in UTC, and 00:30 at +01:00 on the first day of year 1
    // falls into year 0.
    const QList<Case> cases = {
        {"as written", "", "", true},
        {"no customTitle", R"("customTitle":"Plans A\/B",)", "", true},
        {"null customTitle", R"("Plans A\/B")", "null", true},
        {"no isPinned", R"("isPinned":true,)", "", false},
        {"isPinned as text", R"("isPinned":true)", R"("isPinned":"true")", false},
        {"unknown emotion", "Playful", "Flirty", false},
        {"bad UUID", "6F1C2B3A-0D4E", "XXXXXXXX-0D4E", false},
        {"date with fraction", "2025-03-02T10:00:00Z", "2025-03-02T10:00:00.5Z", false},
        // Written back in UTC these would need a fifth digit or year 0.
        {"date past the year 9999 in UTC", "2025-03-02T10:00:00Z", "9999-12-31T23:59:59-01:00",
         false},
        {"date before the year 1 in UTC", "2025-03-02T10:00:00Z", "0001-01-01T00:30:00+01:00",
         false},
        {"messages not an array", R"("messages":[)", R"("messages":{"a":)", false},
        {"unknown key", R"("isPinned")", R"("mood":1,"isPinned")", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString text = QString::fromUtf8(storedConversations);
        if (!c.from.isEmpty())
            text.replace(c.from, c.to);
        EXPECT_EQ(NaliaStore::decodeConversations(text.toUtf8()).has_value(), c.loads);
    }
    // Loading is not enough here: null has to become a missing title and not an empty one.
    const QByteArray nullTitle = QByteArray(storedConversations).replace(R"("Plans A\/B")", "null");
    const auto withNullTitle = NaliaStore::decodeConversations(nullTitle);
    ASSERT_TRUE(withNullTitle);
    EXPECT_EQ(withNullTitle->first().customTitle, std::nullopt);
}

TEST(NaliaStore, UnreadableConversationsSurviveTheNextSave) {
    QString broken = QString::fromUtf8(storedConversations);
    // An emotion that is not known, which spoils the whole file although the JSON itself is sound.
    broken.replace("Playful", "Grumpy");
    writeFile(NaliaStore::conversationsPath(), broken.toUtf8());

    EXPECT_TRUE(NaliaStore::loadConversations().records.isEmpty());
    const QList<Conversation> fresh = {chat({line(true, "Starting over")})};
    ASSERT_TRUE(NaliaStore::saveConversations(fresh));

    const QStringList aside = asideFiles("conversations.json");
    ASSERT_EQ(aside.size(), 1);
    // The copy must hold the old bytes unchanged, so that nothing the user wrote is lost.
    EXPECT_EQ(readFile(QDir(NaliaStore::dir()).filePath(aside.first())), broken.toUtf8());
    EXPECT_EQ(NaliaStore::loadConversations().records, fresh);
    // The second load found a good file, so no further copy may appear.
    EXPECT_EQ(asideFiles("conversations.json").size(), 1);
}

namespace {

// What a save killed before its rename leaves beside the file, under the very name it used.
QString leftoverOf(const QString &templateName) {
    QTemporaryFile file(templateName);
    // Without this the file would be deleted when the function returns.
    file.setAutoRemove(false);
    EXPECT_TRUE(file.open());
    return QFileInfo(file.fileName()).fileName();
}

} // namespace

TEST(NaliaStore, LoadingClearsWhatInterruptedSavesLeftAndNothingElse) {
    writeFile(NaliaStore::conversationsPath(), storedConversations);
    const QString path = NaliaStore::conversationsPath();
    // Only the store's own marker followed by exactly the random part may be cleared. Any other
    // name beside the file could be the user's, so when in doubt it stays.
    const struct {
        QString name;
        bool kept;
    } files[] = {
        {leftoverOf(InterruptedSaves::temporaryTemplate(path)), false},
        {"conversations.json.nalia-saving-aBcD12", false},
        // Qt's own temporaries, as QSaveFile names them where a file system cannot make
        // unnamed ones: no different from a name the user chose.
        {leftoverOf(path), true},
        {"conversations.json.Gviowh", true},
        {"conversations.json.241217", true}, // the user's dated backups
        {"conversations.json.bak001", true},
        {"conversations.json.backup", true},
        {"conversations.json.unreadable-20250301T090000Z", true},
        {"conversations.json.nalia-saving-aBcD12.old", true},
        {"memory.json.nalia-saving-aBcD12", true}, // another store's, cleared when that one loads
    };
    for (const auto &file : files)
        writeFile(QDir(NaliaStore::dir()).filePath(file.name), "partial");

    // The real file must still load while its neighbours are being cleared.
    EXPECT_EQ(NaliaStore::loadConversations().records.size(), 1);
    for (const auto &file : files)
        EXPECT_EQ(QFile::exists(QDir(NaliaStore::dir()).filePath(file.name)), file.kept)
            << file.name.toStdString();
}

TEST(NaliaStore, MissingOrEmptyFiles) {
    // A file that is not there is the normal first start and leaves nothing aside. An empty file
    // is different: it is no valid JSON, so loading it gives no records and puts it aside.
    EXPECT_TRUE(NaliaStore::loadConversations().records.isEmpty());
    EXPECT_TRUE(asideFiles("conversations.json").isEmpty());

    writeFile(NaliaStore::memoryPath(), "");
    EXPECT_TRUE(NaliaStore::loadMemory().records.isEmpty());
    EXPECT_EQ(asideFiles("memory.json").size(), 1);
}

TEST(NaliaStore, MemoryIsPrettyPrintedAndStrict) {
    const MemoryFact fact{uuid("0F8D2C3A-1B4E-4F6A-9C7D-2E5B8A1F3C90"), "Likes jazz/lo-fi",
                          utc(1, 9)};
    const QByteArray expected = R"([
    {
        "created": "2025-03-01T09:00:00Z",
        "id": "0F8D2C3A-1B4E-4F6A-9C7D-2E5B8A1F3C90",
        "text": "Likes jazz\/lo-fi"
    }
]
)";
    EXPECT_EQ(NaliaStore::encodeMemory({fact}), expected);

    const QList<MemoryFact> facts = {fact, MemoryFact::make("Has a cat")};
    ASSERT_TRUE(NaliaStore::saveMemory(facts));
    // The second fact carries the current time, and saving drops its fraction of a second:
    // 10:00:00.750 would come back as 10:00:00. The expected list is cut the same way, or the
    // comparison would fail on most runs.
    QList<MemoryFact> wholeSeconds = facts;
    wholeSeconds[1].created =
        QDateTime::fromSecsSinceEpoch(facts[1].created.toSecsSinceEpoch(), Qt::UTC);
    EXPECT_EQ(NaliaStore::loadMemory().records, wholeSeconds);

    EXPECT_FALSE(NaliaStore::decodeMemory(R"([{"id":"0F8D2C3A-1B4E-4F6A-9C7D-2E5B8A1F3C90",)"
                                          R"("text":"no date"}])"));
    EXPECT_FALSE(NaliaStore::decodeMemory(R"({"not":"an array"})"));
}

TEST(NaliaStore, FailedWriteReportsAndLeavesNoPartialFile) {
    // A folder where the file should be: the write cannot succeed, even for root.
    QDir().mkpath(NaliaStore::conversationsPath());
    EXPECT_FALSE(NaliaStore::saveConversations({chat({line(true, "Hi")})}));
    // Hidden files are listed as well, so that a temporary file with a leading dot would not go
    // unnoticed.
    EXPECT_EQ(QDir(NaliaStore::dir()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(Conversation, Title) {
    // 52 characters, of which a title keeps the first 48, so the "bc" at the end and two of the
    // letters must go.
    const QString longText = QString(50, 'a') + "bc";
    // Three emoji held together by two joiners: one character to the reader, but eight UTF-16
    // units. Cutting at 48 units would leave six families instead of 48.
    const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    struct Case {
        const char *what;
        Conversation conversation;
        QString expected;
    };
    // A custom title is used untrimmed unless it is blank. Then the first line said by the user
    // counts, even if the companion spoke before it, and without such a line the title is "New
    // chat".
    const QList<Case> cases = {
        {"custom title as stored", chat({line(true, "Hi")}, " Work "), " Work "},
        {"blank custom title", chat({line(false, "Hey"), line(true, longText)}, "  \n"),
         QString(48, 'a')},
        {"short first user line", chat({line(true, " hi "), line(true, "later")}), " hi "},
        {"companion lines only", chat({line(false, "Hello")}), "New chat"},
        {"no lines", chat({}), "New chat"},
        {"characters, not code units", chat({line(true, family.repeated(50))}),
         family.repeated(48)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.conversation.title(), c.expected) << c.what;
}

TEST(NaliaStore, ExtractMemoryTags) {
    struct Case {
        const char *what;
        QString text;
        QString clean;
        QStringList facts;
    };
    // A closed tag needs a colon, ignores case and ends at the first closing bracket, so
    // "[Remember: a [b] c" gives the fact "a [b" and leaves "c". An open tag at the end of the
    // text is cut off even without its colon. The ends of the text are trimmed but the gap left by
    // a tag is not, hence the double spaces. A blank tag still yields an empty fact, which callers
    // must expect.
    const QList<Case> cases = {
        {"two tags",
         "  Noted! [Remember: likes jazz ] and [remember :\n has a cat] Bye. ",
         "Noted!  and  Bye.",
         {"likes jazz", "has a cat"}},
        {"unfinished tag", "Sure thing [Remember: favourite colo", "Sure thing", {}},
        {"no colon, closed", "See [Remember this] later", "See [Remember this] later", {}},
        {"no colon, open", "See [Remember this", "See", {}},
        {"space after the bracket", "Okay [ Remember: half", "Okay [ Remember: half", {}},
        {"blank fact", "Hi [Remember:   ] there", "Hi  there", {""}},
        {"fact holding a bracket", "[Remember: a [b] c", "c", {"a [b"}},
        {"no tags", "Just text", "Just text", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const NaliaStore::MemoryTags tags = NaliaStore::extractMemoryTags(c.text);
        EXPECT_EQ(tags.clean, c.clean);
        EXPECT_EQ(tags.facts, c.facts);
    }
}
