/*
 * Pins the text forms in which emotions, providers, camera modes and chat messages are kept, in
 * both directions. Enum values map to fixed strings and come back only on an exact match, so
 * changing a string would make data written with the old one unreadable. Messages are encoded to
 * JSON and compared byte for byte with one stored sample, and the strict decoding test alters that
 * same sample one key at a time. The last test covers the date and id conversions on their own,
 * including years outside the four-digit range.
 */
#include "core/AIProvider.h"
#include "core/CameraStageMode.h"
#include "core/ChatMessage.h"
#include "core/JsonCoding.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Text that is not valid JSON gives an empty object rather than an error, so a slip in a literal
// shows up only as a failed decoding.
QJsonObject parseObject(const char *json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// QJsonObject keeps its keys sorted and the compact form has no spaces, so equal objects give
// equal bytes.
QByteArray compact(const QJsonObject &object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Keys are in alphabetical order and the id is in upper case, as the encoder writes them; another
// order would still decode but fail the byte comparison.
const char *const storedMessage =
    R"({"emotion":"Playful","id":"0F8D2C3A-1B4E-4F6A-9C7D-2E5B8A1F3C90","isUser":true,)"
    R"("text":"Hi there","timestamp":"2025-03-01T09:30:00Z"})";

} // namespace

TEST(NaliaEmotion, RawValuesAndColoursInDeclarationOrder) {
    struct Row {
        NaliaEmotion emotion;
        const char *raw;
        float red, green, blue;
    };
    // The row order is checked too, against allNaliaEmotions(). The raw value of flirty is
    // "Playful", not its case name.
    const QList<Row> rows = {
        {NaliaEmotion::confident, "Confident", 1.0f, 0.82f, 0.35f},
        {NaliaEmotion::happy, "Happy", 1.0f, 0.58f, 0.68f},
        {NaliaEmotion::flirty, "Playful", 0.98f, 0.36f, 0.62f},
        {NaliaEmotion::curious, "Curious", 0.4f, 0.88f, 0.78f},
        {NaliaEmotion::sassy, "Sassy", 1.0f, 0.42f, 0.22f},
        {NaliaEmotion::thoughtful, "Thoughtful", 0.72f, 0.6f, 1.0f},
        {NaliaEmotion::excited, "Excited", 0.2f, 0.95f, 0.52f},
    };
    // Must stop the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(allNaliaEmotions().size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(allNaliaEmotions()[i], row.emotion);
        EXPECT_EQ(rawValue(row.emotion), QString(row.raw));
        EXPECT_EQ(naliaEmotionFromRaw(row.raw), row.emotion);
        const QColor colour = accentColor(row.emotion);
        // QColor holds 16 bits per channel, so 0.82 comes back off by up to about 0.00001. The
        // tolerance allows that but not rounding to 8 bits, where 0.82 becomes 209/255, about
        // 0.8196.
        EXPECT_NEAR(colour.redF(), row.red, 1e-4);
        EXPECT_NEAR(colour.greenF(), row.green, 1e-4);
        EXPECT_NEAR(colour.blueF(), row.blue, 1e-4);
        EXPECT_EQ(colour.alphaF(), 1.0f);
    }
}

TEST(NaliaEmotion, FromRawIsExactAndCaseSensitive) {
    // The first two are spellings of the case name flirty. The others differ from a raw value by
    // case or a leading space, or are empty; nothing is trimmed or folded.
    for (const char *text : {"Flirty", "flirty", "happy", "HAPPY", " Happy", ""})
        EXPECT_EQ(naliaEmotionFromRaw(text), std::nullopt) << text;
}

TEST(AIProvider, RawValuesAndExactMatching) {
    EXPECT_EQ(allAIProviders(),
              QList<AIProvider>({AIProvider::gemini, AIProvider::openAI, AIProvider::anthropic}));
    EXPECT_EQ(rawValue(AIProvider::gemini), "Google Gemini");
    EXPECT_EQ(rawValue(AIProvider::anthropic), "Anthropic Claude");
    EXPECT_EQ(aiProviderFromRaw("OpenAI / Compatible"), AIProvider::openAI);
    EXPECT_EQ(aiProviderFromRaw("Anthropic Claude"), AIProvider::anthropic);
    // The beginning of a raw value is not enough, nor is another case or the name of the enum
    // value.
    for (const char *text : {"OpenAI", "google gemini", "gemini"})
        EXPECT_EQ(aiProviderFromRaw(text), std::nullopt) << text;
}

TEST(CameraStageMode, RawValues) {
    EXPECT_EQ(allCameraStageModes(),
              QList<CameraStageMode>({CameraStageMode::closeup, CameraStageMode::wideStage}));
    EXPECT_EQ(rawValue(CameraStageMode::closeup), "Portrait Close-Up");
    EXPECT_EQ(cameraStageModeFromRaw("Wide Glamour Stage"), CameraStageMode::wideStage);
    EXPECT_EQ(cameraStageModeFromRaw("wide glamour stage"), std::nullopt);
}

TEST(ChatMessage, EncodesToTheStoredFormByteForByte) {
    // The id is given in lower case and must come out in upper case to equal the stored sample.
    const ChatMessage message{*JsonCoding::uuidFromString("0f8d2c3a-1b4e-4f6a-9c7d-2e5b8a1f3c90"),
                              true, QStringLiteral("Hi there"), NaliaEmotion::flirty,
                              QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC)};
    EXPECT_EQ(compact(message.toJson()), QByteArray(storedMessage));

    const auto decoded = ChatMessage::fromJson(parseObject(storedMessage));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, message);
    // Encoding the decoded message again shows that reading and saving leaves the stored bytes
    // unchanged.
    EXPECT_EQ(compact(decoded->toJson()), QByteArray(storedMessage));
}

TEST(ChatMessage, NewLinesGetFreshIdsAndTheCurrentTime) {
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const ChatMessage first =
        ChatMessage::make(false, QStringLiteral("Hello"), NaliaEmotion::happy);
    // Same arguments as the first, so only the generated id is sure to tell the two apart; the
    // times may be equal.
    const ChatMessage second =
        ChatMessage::make(false, QStringLiteral("Hello"), NaliaEmotion::happy);
    EXPECT_NE(first.id, second.id);
    EXPECT_FALSE(first.id.isNull());
    // The clock moves on during the test, so the time is held between two readings instead of
    // compared with one.
    EXPECT_GE(first.timestamp, before);
    EXPECT_LE(first.timestamp, QDateTime::currentDateTimeUtc());
}

TEST(ChatMessage, RoundTripEqualsOnlyForWholeSeconds) {
    ChatMessage message = ChatMessage::make(false, QStringLiteral("Hey"), NaliaEmotion::sassy);
    // Replaces the current time set by make(), whose milliseconds would not survive the encoding.
    message.timestamp = QDateTime(QDate(2025, 3, 1), QTime(9, 30, 5), Qt::UTC);
    EXPECT_EQ(ChatMessage::fromJson(message.toJson()), message);

    // The 250 ms are dropped on writing, so the decoded message has 09:30:05 exactly and no longer
    // equals the one in memory.
    message.timestamp = message.timestamp.addMSecs(250);
    const auto decoded = ChatMessage::fromJson(message.toJson());
    ASSERT_TRUE(decoded);
    EXPECT_NE(*decoded, message);
    EXPECT_EQ(decoded->timestamp, QDateTime(QDate(2025, 3, 1), QTime(9, 30, 5), Qt::UTC));
}

TEST(ChatMessage, StrictDecoding) {
    struct Case {
        const char *what;
        const char *key;
        QJsonValue value; // undefined removes the key
        bool decodes;
    };
    // Each case changes one key of a sample that decodes. Values are not converted: "true" and 1
    // are no booleans, 5 is no text. An id needs its hyphens and no braces but may be in lower
    // case, a time needs whole seconds and a zone, and unknown keys are ignored.
    const QList<Case> cases = {
        {"isUser missing", "isUser", QJsonValue::Undefined, false},
        {"id missing", "id", QJsonValue::Undefined, false},
        {"case name of flirty", "emotion", "Flirty", false},
        {"lower-case emotion", "emotion", "happy", false},
        {"id not a UUID", "id", "not-a-uuid", false},
        {"id without hyphens", "id", "0F8D2C3A1B4E4F6A9C7D2E5B8A1F3C90", false},
        {"id in braces", "id", "{0F8D2C3A-1B4E-4F6A-9C7D-2E5B8A1F3C90}", false},
        {"lower-case id", "id", "0f8d2c3a-1b4e-4f6a-9c7d-2e5b8a1f3c90", true},
        {"fraction of a second", "timestamp", "2025-03-01T09:30:00.500Z", false},
        {"no zone", "timestamp", "2025-03-01T09:30:00", false},
        {"date only", "timestamp", "2025-03-01", false},
        {"no such day", "timestamp", "2025-02-30T09:30:00Z", false},
        {"numeric offset", "timestamp", "2025-03-01T10:30:00+01:00", true},
        {"isUser as text", "isUser", "true", false},
        {"isUser as number", "isUser", 1, false},
        {"text as number", "text", 5, false},
        {"text null", "text", QJsonValue::Null, false},
        {"extra key", "extra", 42, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed anew for each case, so that one change does not carry over into the next.
        QJsonObject object = parseObject(storedMessage);
        if (c.value.isUndefined())
            object.remove(QLatin1String(c.key));
        else
            object.insert(QLatin1String(c.key), c.value);
        EXPECT_EQ(ChatMessage::fromJson(object).has_value(), c.decodes);
    }
    // A JSON value that is not an object is refused as well.
    EXPECT_FALSE(ChatMessage::fromJson(QJsonArray()).has_value());
}

TEST(JsonCoding, DatesAreUtcWithWholeSecondsAndOffsetsAreHonoured) {
    // 10:30:00.999 at an offset of 3600 seconds is 09:30:00.999 in UTC. The fraction is cut off,
    // not rounded up to 09:30:01.
    const QDateTime berlin(QDate(2025, 3, 1), QTime(10, 30, 0, 999), Qt::OffsetFromUTC, 3600);
    EXPECT_EQ(JsonCoding::dateString(berlin), "2025-03-01T09:30:00Z");
    // A negative offset is added back: 04:00 plus 5:30 is 09:30 UTC.
    EXPECT_EQ(JsonCoding::dateFromString("2025-03-01T04:00:00-05:30"),
              QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC));
    // Only four-digit years are written, so every written date reads back.
    EXPECT_EQ(JsonCoding::dateString(QDateTime(QDate(10000, 1, 1), QTime(0, 59), Qt::UTC)),
              "9999-12-31T23:59:59Z");
    // One hour before year 1 begins, so it is raised to the first second that four digits can
    // express.
    EXPECT_EQ(JsonCoding::dateString(QDateTime(QDate(-1, 12, 31), QTime(23, 0), Qt::UTC)),
              "0001-01-01T00:00:00Z");
    EXPECT_EQ(
        JsonCoding::uuidString(*JsonCoding::uuidFromString("0f8d2c3a-1b4e-4f6a-9c7d-2e5b8a1f3c90")),
        "0F8D2C3A-1B4E-4F6A-9C7D-2E5B8A1F3C90");
}
