/*
 * Tests the screenshot mode on two levels. The staging tests apply a scene to the shared
 * controller of this process and read its state back. The capture tests run the program and look
 * at the picture's size and colours or at its error output. Single runs hand their variables to
 * the child by setting them in this process for the length of the run, while runs side by side
 * each get an environment and a home of their own.
 */
#include "NaliaProcess.h"
#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "controller/NaliaController.h"
#include "core/NaliaStore.h"
#include "diagnostics/UiShotScene.h"
#include "platform/Preferences.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"
#include "voice/SpeechManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using TestSupport::await;

namespace {

using LiveState = NaliaController::LiveState;
using SidePanel = NaliaController::SidePanel;

using Environment = QList<std::pair<const char *, QByteArray>>;

// The run of the program with the mode word and the environment given, writing `name`.
NaliaRun shoot(const QString &name, const QStringList &extra, const Environment &environment) {
    // runNalia reads its default environment from this process at the call, so the variables must
    // be set before it and may go once the child has ended.
    for (const auto &[variable, value] : environment)
        qputenv(variable, value);
    const NaliaRun run =
        await(runNalia(QStringList{"--uishot", TestSupport::inHome(name)} + extra));
    // Unset, not restored: a variable that was also set from outside is gone for the tests that
    // follow.
    for (const auto &[variable, value] : environment)
        qunsetenv(variable);
    // An ASSERT cannot be used in a function that returns a value, so a failed run is recorded and
    // the caller carries on with what it got.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return run;
}

// A picture that cannot be read comes back null with a size of 0 × 0, so the callers' size checks
// catch it as well.
QImage capture(const QString &name, const QStringList &extra, const Environment &environment = {}) {
    shoot(name, extra, environment);
    return QImage(TestSupport::inHome(name));
}

// Another run of the program at the same time, in a home of its own.
QCoro::Task<NaliaRun> shootAlongside(const QString &name, const QString &mode) {
    const QString home = TestSupport::inHome(name + "-home");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Runs at the same time would otherwise share settings and saved data, so each gets its own
    // folders, made before the program starts.
    for (const char *folder :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString path = home + "/" + folder;
        QDir().mkpath(path);
        environment.insert(folder, path);
    }
    environment.insert("HOME", home);
    return runNalia({"--uishot", TestSupport::inHome(name), mode}, std::chrono::seconds(60),
                    environment);
}

// The mean lightness of the window's top strip (menu bar and toolbar), which follows the
// appearance, while the stage below keeps its character's colours either way.
double frameLightness(const QImage &image) {
    // Scaling the top 50 rows down to 32 × 4 leaves 128 samples. Their mean lies between 0 for
    // black and 1 for white.
    const QImage strip = image.copy(0, 0, image.width(), 50).scaled(32, 4);
    double sum = 0;
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x)
            sum += strip.pixelColor(x, y).lightnessF();
    }
    return sum / (strip.width() * strip.height());
}

} // namespace

TEST(UiShotStaging, TheBaseSceneAndTheSampleChatThatIsNeverSaved) {
    NaliaController &controller = NaliaController::shared();
    // Writes out whatever is still pending, so that the file read next is complete and a
    // difference at the end can only come from the staged scene.
    controller.flushSaves();
    const QByteArray savedBefore = TestSupport::readFile(NaliaStore::conversationsPath());
    const qsizetype shown = controller.messages().size();

    UiShotScene::forMode("history").stage(controller);

    EXPECT_FALSE(controller.speech()->voiceEnabled());
    EXPECT_TRUE(controller.music()->isPlaying());
    EXPECT_EQ(controller.music()->trackTitle(), "Midnight Espresso");
    EXPECT_EQ(controller.music()->artistName(), "Nalia Lo-Fi Studio");
    EXPECT_EQ(controller.music()->studioPlayer(), nullptr) << "the staged track makes no sound";
    ASSERT_EQ(controller.macTasks()->recentTasks().size(), 1);
    const MacTaskItem &task = controller.macTasks()->recentTasks().first();
    EXPECT_EQ(task.icon, "music.note.list");
    EXPECT_EQ(task.title, "Playing Midnight Espresso");
    EXPECT_EQ(task.detail, "Nalia Studio \u2022 Chill Lo-Fi");

    EXPECT_EQ(controller.panel(), SidePanel::History);
    // The messages are counted from what was there before, as the controller is shared. Without
    // the two new ones the lookups below would run past the end, so the test stops here.
    ASSERT_EQ(controller.messages().size(), shown + 2);
    const ChatMessage &user = controller.messages().at(shown);
    const ChatMessage &reply = controller.messages().at(shown + 1);
    EXPECT_TRUE(user.isUser);
    EXPECT_EQ(user.emotion, NaliaEmotion::confident);
    EXPECT_EQ(user.text, "Hey Nalia, play chill lo-fi music and take a note about our launch.");
    EXPECT_FALSE(reply.isUser);
    EXPECT_EQ(reply.emotion, NaliaEmotion::happy);
    EXPECT_EQ(reply.text, "I've got Midnight Espresso playing in the studio and saved your launch "
                          "note right to the Notes folder!");
    // Gives the sample chat its chance to be written: only after this flush does an unchanged file
    // prove that it is kept out.
    controller.flushSaves();
    EXPECT_EQ(TestSupport::readFile(NaliaStore::conversationsPath()), savedBefore);
}

TEST(UiShotStaging, LiveWideAndSettingsScenes) {
    NaliaController &controller = NaliaController::shared();
    SpeechManager &speech = *controller.speech();
    // The scenes follow one another on the same controller. The plain live scene comes after the
    // speaking one, so its row also shows that the mouth frame goes back from 2 to 0, and the
    // checks after the loop see the state it leaves.
    for (const auto &[mode, state, frame] : {std::tuple{"live:thinking", LiveState::Thinking, 0},
                                             std::tuple{"live:speaking", LiveState::Speaking, 2},
                                             std::tuple{"live", LiveState::Listening, 0}}) {
        UiShotScene::forMode(mode).stage(controller);
        EXPECT_EQ(controller.debugLiveState(), state) << mode;
        EXPECT_EQ(speech.mouthFrame(), frame) << mode;
    }
    EXPECT_EQ(speech.listener()->recognizedTranscript(),
              "Hey Nalia, play some chill music and take a note");
    EXPECT_DOUBLE_EQ(speech.listener()->micLevel(), 0.55);
    EXPECT_DOUBLE_EQ(speech.mouthOpenness(), 0.6);
    EXPECT_EQ(controller.stageMode(), CameraStageMode::closeup);

    UiShotScene::forMode("wide").stage(controller);
    EXPECT_EQ(controller.stageMode(), CameraStageMode::wideStage);

    // The settings panel opens a second later, once the tab to show is stored.
    QElapsedTimer clock;
    clock.start();
    // The spy must be listening before the scene is staged, or it could miss the change it waits
    // for.
    QSignalSpy opened(&controller, &NaliaController::panelChanged);
    UiShotScene::forMode("settings:voice").stage(controller);
    EXPECT_EQ(Preferences::standard().stringValue("nalia.settings.tab"), "voice");
    // The tab is stored at once but the panel is still closed, so when it opens it can find the
    // tab already chosen.
    EXPECT_EQ(controller.panel(), SidePanel::None);
    ASSERT_TRUE(opened.wait(3000));
    // The 50 ms short of a full second leave room for a timer that fires a little early.
    EXPECT_GE(clock.elapsed(), 950);
    EXPECT_EQ(controller.panel(), SidePanel::Settings);
}

TEST(UiShotCapture, TheMainWindowAfterFiveSecondsInTheAskedAppearance) {
    QElapsedTimer clock;
    clock.start();
    const QImage dark = capture("dark.png", {}, {{"NALIA_UISHOT_APPEARANCE", "dark"}});
    // The time covers the child's whole run, start included, so this is a lower bound: a capture
    // taken at once would fail it.
    EXPECT_GE(clock.elapsed(), 5000);
    const QImage light = capture("light.png", {}, {{"NALIA_UISHOT_APPEARANCE", "light"}});
    ASSERT_EQ(dark.size(), QSize(1100, 760));
    ASSERT_EQ(light.size(), QSize(1100, 760));
    // The light strip must be brighter by more than 0.3: 0.2 against 0.6 passes, 0.4 against 0.6
    // does not.
    EXPECT_LT(frameLightness(dark) + 0.3, frameLightness(light));
}

// Qt Quick's own software renderer stands in where OpenGL cannot start: the window must draw
// the same, coarsely (the stage moves between the two captures).
TEST(UiShotCapture, TheSoftwareRendererDrawsTheSameWindow) {
    const QImage gl = capture("gl.png", {}, {{"NALIA_UISHOT_APPEARANCE", "dark"}});
    const QImage software =
        capture("software.png", {},
                {{"NALIA_UISHOT_APPEARANCE", "dark"}, {"QT_QUICK_BACKEND", "software"}});
    ASSERT_EQ(software.size(), gl.size());
    // Each of the 22 × 16 cells averages about 50 × 48 pixels, so text edges and small movements
    // fade, while a missing part of the window would still show.
    const QSize coarse(22, 16);
    const QImage a = gl.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = software.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double difference = 0;
    for (int y = 0; y < coarse.height(); ++y) {
        for (int x = 0; x < coarse.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            difference += std::abs(p.redF() - q.redF()) + std::abs(p.greenF() - q.greenF()) +
                          std::abs(p.blueF() - q.blueF());
        }
    }
    // The sum runs over three channels of 352 cells, 1056 values in all. Their mean gap must stay
    // below 0.04, about ten steps of a channel that goes to 255.
    EXPECT_LT(difference / (3 * coarse.width() * coarse.height()), 0.04);
}

TEST(UiShotCapture, TheMiniWindowAndTheSettingsWindowAreCapturedThemselves) {
    EXPECT_EQ(capture("mini.png", {"mini"}).size(), QSize(360, 520));
    const QImage settings = capture("settings.png", {"settings:voice"});
    EXPECT_EQ(settings.width(), 560) << "not the settings window";
    EXPECT_EQ(Preferences::standard().stringValue("nalia.settings.tab"), "voice");
}

// Several captures at once keep the display server busy, so that it answers the window's
// resize late: each picture is still the mini window, whole.
TEST(UiShotCapture, TheMiniWindowIsCapturedAtItsSizeWhileTheDisplayIsBusy) {
    // A QCoro task starts running as soon as it is created, so all four programs are under way
    // before the first is awaited.
    std::vector<QCoro::Task<NaliaRun>> runs;
    for (int i = 0; i < 4; ++i)
        runs.push_back(shootAlongside(QString("busy%1.png").arg(i), "mini"));
    for (int i = 0; i < 4; ++i) {
        // A task can be moved but not copied, so it is moved out of the vector to be awaited.
        const NaliaRun run = await(std::move(runs[i]));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(QImage(TestSupport::inHome(QString("busy%1.png").arg(i))).size(), QSize(360, 520))
            << i;
    }
}

// The window's views load, and say nothing, whether the program runs their compiled forms or,
// as after an update of Qt, compiles them again from their text.
TEST(UiShotCapture, TheWindowComesUpWithoutAQmlWarning) {
    // Three marks count as a warning: a qrc:/ address, a name with QQml in it, or a line that
    // begins with "qml: ". The multiline option lets ^ match at the start of every line, not only
    // of the whole output.
    static const QRegularExpression qmlWarning(R"(qrc:/|QQml|^qml: )",
                                               QRegularExpression::MultilineOption);
    for (const Environment &environment : {Environment{}, {{"QML_DISABLE_DISK_CACHE", "1"}}}) {
        const NaliaRun run = shoot("plain.png", {}, environment);
        EXPECT_FALSE(QString::fromUtf8(run.err).contains(qmlWarning)) << run.err.toStdString();
        EXPECT_EQ(QImage(TestSupport::inHome("plain.png")).size(), QSize(1100, 760));
        // Without this the second round could pass on the picture the first one left.
        QFile::remove(TestSupport::inHome("plain.png"));
    }
}

TEST(UiShotCapture, AnEmptyModeVariableOverridesTheModeWord) {
    // The variable is set, though empty, so it beats the word "mini" and the main window is
    // captured at 1100 × 760, not the mini window at 360 × 520.
    const QImage image = capture("base.png", {"mini"}, {{"NALIA_UISHOT_MODE", ""}});
    EXPECT_EQ(image.size(), QSize(1100, 760));
}
