/*
 * Tests cloud speech synthesis with its clip cache and its cooldowns for each model, against a
 * fake HTTP server. The first tests take the parts alone: model order, WAV header, loudness
 * envelope, cache and cooldown rules. The later ones run whole synthesize() calls, which look in
 * the cache first and then ask the given models in turn. Clips and cooldowns are stored outside
 * the service and outlast a call, so what one call leaves behind can decide how the next one goes.
 */
#include "VoiceFixtures.h"
#include "core/UserDefaults.h"
#include "platform/Preferences.h"
#include "platform/WavFormat.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"
#include "voice/GeminiTTSService.h"
#include "voice/TTSCache.h"
#include "voice/TTSQuota.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace VoiceFixtures;

namespace {

// Tests look for this exact text in the request header and in error messages.
const QString key = "test-key-123";

// Each call makes a new service, so whatever carries over between two calls comes from the stored
// clips and cooldowns.
GeminiTTSService service(const FakeHttpServer &server) {
    return {key, server.url("/v1beta"), std::chrono::milliseconds(3000)};
}

// Ends are kept in seconds since the epoch, hence the division. A model without a cooldown has the
// end 0, which gives a large negative number here.
double cooldownLeft(const QString &model) {
    return TTSQuota::cooldownEnd(model) - double(QDateTime::currentMSecsSinceEpoch()) / 1000;
}

} // namespace

TEST(CloudVoice, ModelChainPutsThePreferredFirstWithoutRepeats) {
    // The first preferred name is also a built-in one and the second is given twice; each may
    // appear once, with the remaining built-in models after them in their usual order.
    EXPECT_EQ(GeminiTTSService::modelChain({"gemini-3.8-flash-tts", "my-model", "my-model"}),
              QStringList({"gemini-3.8-flash-tts", "my-model", "gemini-3.8-flash-lite-tts",
                           "gemini-3.1-flash-tts-preview", "gemini-2.5-flash-preview-tts",
                           "gemini-2.5-pro-preview-tts"}));
    EXPECT_EQ(GeminiTTSService::modelChain({}), GeminiTTSService::allModels);
}

TEST(CloudVoice, WavHeaderHoldsItsFieldsOrNothing) {
    const QByteArray wav = WavFormat::fromPCM16("abcd", 24000, 1);
    ASSERT_EQ(wav.size(), 48);
    // The size at byte 4 leaves out the first eight bytes: 48 - 8 = 40. Byte 28 holds the bytes
    // per second, 24000 samples of 2 bytes, and byte 32 the bytes per sample frame.
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), 40u);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 28), 48000u);
    EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 32), 2u);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), 4u);
    EXPECT_EQ(wav.right(4), "abcd");
    // Fields that would wrap give nothing rather than a lying header.
    for (const auto &[rate, channels] :
         QList<std::pair<int, int>>{{0, 1}, {24000, 0}, {24000, 40000}, {2'000'000'000, 2}}) {
        // 40000 channels of 2 bytes make frames of 80000 bytes, too many for a 16-bit field.
        // 2'000'000'000 Hz in stereo is 8'000'000'000 bytes a second, too many for 32 bits.
        EXPECT_TRUE(WavFormat::fromPCM16("abcd", rate, channels).isEmpty())
            << rate << " Hz, " << channels << " channels";
    }
}

TEST(CloudVoice, EnvelopeFollowsLoudness) {
    EXPECT_TRUE(GeminiTTSService::envelope(WavFormat::fromPCM16({}, 24000, 1), 60).isEmpty());
    // One second of samples, each written by the loop below. At 60 values a second a value covers
    // 400 samples, four full periods of the square wave, so all come out at full scale.
    QByteArray square(24000 * 2, Qt::Uninitialized);
    for (int n = 0; n < 24000; ++n)
        qToLittleEndian(qint16(n % 100 < 50 ? 32767 : -32768), square.data() + n * 2);
    EXPECT_EQ(GeminiTTSService::envelope(WavFormat::fromPCM16(square, 24000, 1), 60),
              QList<float>(60, 1.0f));
    // 4800 bytes are 2400 samples, or 0.1 s, which makes six values at 60 a second.
    const QByteArray silence = WavFormat::fromPCM16(QByteArray(4800, 0), 24000, 1);
    EXPECT_EQ(GeminiTTSService::envelope(silence, 60), QList<float>(6, 0.0f));
    // A chunk header that claims more than there is must not lead the walk off the end.
    QByteArray broken = WavFormat::fromPCM16(QByteArray(100, 1), 24000, 1);
    // Byte 16 holds the length of the format chunk, here set to almost 4 GiB while the clip is cut
    // to 50 bytes. Only getting some result matters, not its values.
    qToLittleEndian(quint32(0xfffffff0), broken.data() + 16);
    EXPECT_FALSE(GeminiTTSService::envelope(broken.left(50), 60).isEmpty());
}

TEST(CloudVoice, CacheNamesIgnoreCaseAndSurroundingSpace) {
    EXPECT_EQ(TTSCache::url("Hello There", "Aoede"), TTSCache::url("  hello there\n", "Aoede"));
    EXPECT_NE(TTSCache::url("Hello There", "Aoede"), TTSCache::url("Hello There", "Puck"));
    EXPECT_TRUE(TTSCache::url("x", "v").startsWith(TestSupport::homeDir()));
    // The name is a hexadecimal number of at most 16 digits, as many as 64 bits need, without
    // leading zeros.
    EXPECT_TRUE(QFileInfo(TTSCache::url("x", "v"))
                    .fileName()
                    .contains(QRegularExpression("^[1-9a-f][0-9a-f]{0,15}\\.wav$")));
}

TEST(CloudVoice, CacheKeepsOnlyPlayableClips) {
    const QByteArray clip = toneWAV(0.1);
    EXPECT_TRUE(TTSCache::store("one", "Aoede", clip));
    EXPECT_EQ(TTSCache::load("ONE ", "Aoede"), clip);
    EXPECT_FALSE(TTSCache::store("two", "Aoede", "not a sound"));
    EXPECT_FALSE(QFile::exists(TTSCache::url("two", "Aoede")));

    // A header alone, or bytes that are no WAV, is a miss, and the file goes.
    for (const QByteArray &bad : {WavFormat::fromPCM16({}, 24000, 1), QByteArray(100, 'x')}) {
        // Written straight to the cache's path, because store() refuses bytes that are no sound
        // and load() has to meet them on its own.
        TestSupport::writeFile(TTSCache::url("three", "Aoede"), bad);
        EXPECT_EQ(TTSCache::load("three", "Aoede"), std::nullopt);
        EXPECT_FALSE(QFile::exists(TTSCache::url("three", "Aoede")));
    }
    // The smallest clip that still counts: the 44-byte header and one byte, not even a whole
    // sample.
    const QByteArray tiny = WavFormat::fromPCM16("a", 8000, 1);
    ASSERT_EQ(tiny.size(), 45);
    TTSCache::store("tiny", "Aoede", tiny);
    EXPECT_EQ(TTSCache::load("tiny", "Aoede"), tiny);
}

// The whole cache folder is compared at the end, so this test needs a cache that no earlier test
// has filled.
TEST(CloudVoice, PruneDropsTheLeastRecentlyUsedClipsOnly) {
    const QByteArray clip = WavFormat::fromPCM16("ab", 8000, 1);
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    for (int i = 0; i < 5; ++i) {
        TTSCache::store(QString::number(i), "v", clip);
        QFile file(TTSCache::url(QString::number(i), "v"));
        // Setting a file's time needs it open, and ReadWrite opens it without emptying the clip.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Times a second apart, all a day back, fix the order of age however fast the files are
        // written.
        file.setFileTime(old.addSecs(i), QFileDevice::FileModificationTime);
    }
    TestSupport::writeFile(TTSCache::dir() + "/notes.txt", "kept");
    // Loading renews the clip's time, which turns the oldest of the five into the newest.
    TTSCache::load("0", "v"); // used just now
    // Of the clips 0 to 4 the newest three are 0, 4 and 3, so 1 and 2 go. The text file is neither
    // counted nor removed.
    TTSCache::prune(3);
    QStringList left = QDir(TTSCache::dir()).entryList(QDir::Files);
    left.sort();
    QStringList expected{QFileInfo(TTSCache::url("0", "v")).fileName(),
                         QFileInfo(TTSCache::url("3", "v")).fileName(),
                         QFileInfo(TTSCache::url("4", "v")).fileName(), "notes.txt"};
    expected.sort();
    EXPECT_EQ(left, expected);
}

TEST(CloudVoice, CooldownLengths) {
    struct Case {
        int status;
        std::optional<double> retryAfter;
        bool daily;
        std::optional<double> seconds;
    };
    const double nan = std::nan("");
    // A wait named by the server comes before the daily length, but is kept between 10 and 86400
    // seconds: 3 becomes 10 and 1e12 becomes 86400. A NaN or negative wait counts as none, which
    // gives 60. Statuses 400 and 0 cool nothing.
    const QList<Case> cases = {
        {403, {}, false, 86400}, {404, {}, false, 86400},   {429, 3, false, 10},
        {429, 45, true, 45},     {429, {}, true, 21600},    {429, {}, false, 60},
        {503, {}, false, 20},    {400, {}, false, {}},      {429, nan, false, 60},
        {429, -5, false, 60},    {429, 1e12, false, 86400}, {0, {}, false, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TTSQuota::cooldownSeconds({c.status, "", c.retryAfter, c.daily}), c.seconds)
            << c.status << " retry " << c.retryAfter.value_or(-1);
    }
}

TEST(CloudVoice, RecordingKeepsTheLaterEnd) {
    TTSQuota::record("m", {404, "HTTP 404", {}, false});
    // The 404 before it set a whole day; the 20 seconds of a 503 must not shorten that.
    TTSQuota::record("m", {503, "HTTP 503", {}, false});
    EXPECT_GT(cooldownLeft("m"), 86000);
    EXPECT_EQ(TTSQuota::earliestReset({"free", "unknown"}), std::nullopt);
    TTSQuota::record("short", {503, "HTTP 503", {}, false});
    // Of a day and 20 seconds the nearer end is the answer.
    const auto reset = TTSQuota::earliestReset({"m", "short"});
    ASSERT_TRUE(reset);
    EXPECT_NEAR(double(QDateTime::currentDateTimeUtc().secsTo(*reset)), 20, 2);
    // Someone else's junk under the key reads as no cooldowns.
    Preferences::standard().setString(UserDefaults::ttsCooldownsKey, "junk");
    EXPECT_TRUE(TTSQuota::map().isEmpty());
}

TEST(CloudVoice, SynthesisSendsOneRequestAndWrapsThePCM) {
    FakeHttpServer server;
    const QByteArray pcm = tonePCM(0.2, 16000);
    // The capital RATE and the extra codec field check how the type is read. 16000 is used because
    // a reply without a rate is taken as 24000, which would hide a rate that went unread.
    server.enqueue(speechPath("gemini-3.8-flash-tts"),
                   speechReply(pcm, "audio/L16;codec=pcm;RATE=16000"));
    const TTSResult result = TestSupport::await(
        service(server).synthesize("Hello there", {"gemini-3.8-flash-tts"}, "Aoede"));
    ASSERT_TRUE(result.ok()) << qPrintable(result.error);
    EXPECT_EQ(result.model, "gemini-3.8-flash-tts");
    EXPECT_EQ(result.wav, WavFormat::fromPCM16(pcm, 16000, 1));
    ASSERT_EQ(server.requests().size(), 1);
    const FakeHttpRequest &request = server.requests().first();
    EXPECT_EQ(request.header("x-goog-api-key"), key.toUtf8());
    // Comparing parsed objects ignores spacing and the order of keys, but a missing or additional
    // field fails.
    EXPECT_EQ(request.jsonBody(), QJsonDocument::fromJson(R"({
        "contents": [{"parts": [{"text": "Hello there"}]}],
        "generationConfig": {"responseModalities": ["AUDIO"], "speechConfig": {"voiceConfig":
            {"prebuiltVoiceConfig": {"voiceName": "Aoede"}}}}})")
                                      .object());

    // Now it answers from the cache, whatever the models.
    const TTSResult again =
        TestSupport::await(service(server).synthesize("hello THERE", {}, "Aoede"));
    // Other capitals and an empty model list still find the stored clip, and the request count
    // stays at one.
    EXPECT_EQ(again.model, "cached");
    EXPECT_EQ(again.wav, result.wav);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(CloudVoice, ReplyShapes) {
    FakeHttpServer server;
    const QByteArray riff = toneWAV(0.1, 8000);
    server.enqueue(speechPath("riff"), speechReply(riff, "audio/wav"));
    server.enqueue(speechPath("no-rate"), speechReply(tonePCM(0.1, 24000), "audio/L16"));
    server.enqueue(speechPath("empty"), speechReply({}));
    server.enqueue(speechPath("not-json"), FakeHttpResponse::text("<html>", 200));
    const auto synthesize = [&](const QString &model) {
        // The model's name is also the text spoken, so every reply has a cache entry of its own
        // and none answers for another.
        return TestSupport::await(service(server).synthesize(model, {model}, "Aoede"));
    };
    // A reply that is already a WAV file is passed on unchanged, without a second header around
    // it.
    EXPECT_EQ(synthesize("riff").wav, riff);
    // Byte 24 of the header holds the sample rate.
    EXPECT_EQ(qFromLittleEndian<quint32>(synthesize("no-rate").wav.constData() + 24), 24000u);
    const TTSResult empty = synthesize("empty");
    EXPECT_EQ(empty.failure, TTSResult::Failure::failed);
    EXPECT_EQ(empty.error, "empty: No audio in TTS response");
    EXPECT_EQ(synthesize("not-json").failure, TTSResult::Failure::failed);
    // This holds only if no cooldown was stored before the test began.
    EXPECT_TRUE(TTSQuota::map().isEmpty()) << "replies that are not HTTP errors cool nothing";
}

TEST(CloudVoice, ServerFailuresCoolModelsDown) {
    struct Case {
        FakeHttpResponse reply;
        std::optional<double> cooldown;
        QString error;
    };
    // The words about the day lie beyond the 120 characters that the error keeps. The expected
    // 21600 seconds show that the daily limit is looked for in the full message, before it is cut.
    const QString longText = QString(130, 'x') + " per day";
    const QList<Case> cases = {
        {serviceError(404, "no such model"), 86400, "HTTP 404 no such model"},
        {serviceError(429, "slow down", "17s"), 17, "HTTP 429 slow down"},
        {serviceError(429, "slow down", "3.5s"), 10, "HTTP 429 slow down"},
        {serviceError(429, longText), 21600, "HTTP 429 " + QString(120, 'x')},
        {serviceError(400, "bad key " + key), std::nullopt, "HTTP 400 bad key [key hidden]"},
        {FakeHttpResponse::text("oops", 503), 20, "HTTP 503"},
    };
    for (const Case &c : cases) {
        // Every case uses the model m again; a cooldown left by the case before would keep it from
        // being asked.
        Preferences::standard().remove(UserDefaults::ttsCooldownsKey);
        FakeHttpServer server;
        server.enqueue(speechPath("m"), c.reply);
        // The second model fails with a status that cools nothing. Its part in the joined error
        // shows that the walk goes on after the first failure.
        server.enqueue(speechPath("spare"), serviceError(400, "no"));
        const TTSResult result =
            TestSupport::await(service(server).synthesize("hi", {"m", "spare"}, "Aoede"));
        EXPECT_EQ(result.failure, TTSResult::Failure::failed) << qPrintable(c.error);
        EXPECT_EQ(result.error, "m: " + c.error + " | spare: HTTP 400 no");
        if (c.cooldown)
            EXPECT_NEAR(cooldownLeft("m"), *c.cooldown, 2) << qPrintable(c.error);
        else
            EXPECT_EQ(TTSQuota::cooldownEnd("m"), 0) << qPrintable(c.error);
    }
}

TEST(CloudVoice, DailyLimitOnEveryModelIsQuotaExhaustion) {
    FakeHttpServer server;
    const QStringList models = GeminiTTSService::modelChain({});
    for (const QString &model : models)
        server.enqueue(speechPath(model), serviceError(429, "Quota exceeded: requests per day"));
    const TTSResult result = TestSupport::await(service(server).synthesize("hi", models, "Aoede"));
    EXPECT_EQ(result.failure, TTSResult::Failure::quotaExhausted);
    EXPECT_EQ(result.error, "Gemini voice free-tier limit reached for today");
    ASSERT_TRUE(result.resetAt);
    // Six hours, the length for a daily limit when the server names no wait.
    EXPECT_NEAR(double(QDateTime::currentDateTimeUtc().secsTo(*result.resetAt)), 21600, 5);

    // The next call asks nobody.
    const TTSResult next = TestSupport::await(service(server).synthesize("hi", models, "Aoede"));
    EXPECT_EQ(next.failure, TTSResult::Failure::quotaExhausted);
    // One request for each model, all from the first call: the second was answered from the
    // cooldowns alone.
    EXPECT_EQ(server.requests().size(), models.size());
    // With no models to ask there is no cooldown to wait for, so no reset time is given.
    EXPECT_EQ(TestSupport::await(service(server).synthesize("hi", {}, "Aoede")).resetAt,
              std::nullopt);
}

TEST(CloudVoice, AStalledServerEndsTheWalkWithinTheBudget) {
    FakeHttpServer server;
    FakeHttpResponse stalled = FakeHttpResponse::text("", 200);
    // The server holds its reply back for 10 s, far beyond the 600 ms budget. The limit of 3 s
    // below leaves room for a slow machine and still tells the two apart.
    stalled.delayBeforeHead = std::chrono::milliseconds(10'000);
    server.setDefault(speechPath("first"), stalled);
    GeminiTTSService slow = service(server);
    slow.budget = std::chrono::milliseconds(600);
    QElapsedTimer clock;
    clock.start();
    const TTSResult result =
        TestSupport::await(slow.synthesize("hi", {"first", "second"}, "Aoede"));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(result.failure, TTSResult::Failure::failed);
    EXPECT_EQ(server.requestsTo(speechPath("second")).size(), 0) << "one host: no point asking";
    // An end of 0 means that nothing was recorded: running out of time does not cool the model
    // down.
    EXPECT_EQ(TTSQuota::cooldownEnd("first"), 0);
}

TEST(CloudVoice, TheKeyTravelsOnlyWhereItMay) {
    // Plain http to a host other than this machine: the call has to fail, and its error must not
    // repeat the key.
    const GeminiTTSService remote{key, "http://example.com/v1beta", std::chrono::milliseconds(500)};
    const TTSResult result = TestSupport::await(remote.synthesize("hi", {"m"}, "Aoede"));
    EXPECT_EQ(result.failure, TTSResult::Failure::failed);
    EXPECT_FALSE(result.error.contains(key));

    // An odd model id stays one path segment.
    FakeHttpServer server;
    TestSupport::await(service(server).synthesize("hi", {"../x?y"}, "Aoede"));
    ASSERT_EQ(server.requests().size(), 1);
    // The slash and the question mark arrive percent-encoded. Left as they are, they would lead to
    // another path and turn the rest of the name into a query.
    EXPECT_EQ(server.requests().first().target, "/v1beta/models/..%2Fx%3Fy:generateContent");
}
