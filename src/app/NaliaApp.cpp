#include "app/NaliaApp.h"

#include "app/RendererChoice.h"
#include "characters/CharacterArt.h"
#include "characters/CharacterStore.h"
#include "controller/NaliaController.h"
#include "core/NaliaConfigStore.h"
#include "diagnostics/LaunchModes.h"
#include "diagnostics/ScreenshotEnvironment.h"
#include "platform/AppPaths.h"
#include "platform/StartupQueue.h"
#include "settings/AppIconManager.h"
#include "voice/SpeechManager.h"

#include <QApplication>
#include <QQuickWindow>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Start-up decodes and blurs large pictures and lets most of them go again. glibc raises its
// threshold for mapping a block of its own each time such a block is freed, so later pictures
// come from the heap, and their memory is never handed back once they are gone. A fixed
// threshold keeps every large block mapped apart and returned when freed.
void returnLargeBlocksWhenFreed() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// The stage's first frame shows the chosen character's closed face. Decoding it is the largest
// single piece of work before that frame, so a worker starts on it while the rest is set up.
void preloadFirstFace() {
    CharacterArt &art = CharacterArt::shared();
    art.preload(art.frameBase(CharacterStore::shared().selectedID(), FaceExpression::neutral, 0));
}

QStringList argumentList(int argc, char **argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int NaliaApp::run(int argc, char *argv[]) {
    returnLargeBlocksWhenFreed();
    QApplication::setApplicationName(QStringLiteral("Nalia"));
    QApplication::setApplicationDisplayName(QStringLiteral("Nalia"));
    QApplication::setDesktopFileName(QStringLiteral("nalia"));
    const QStringList arguments = argumentList(argc, argv);
    const bool diagnostic = LaunchModes::asksForMode(arguments);
    if (diagnostic)
        LaunchModes::allowRunningWithoutDisplay();
    QApplication app(argc, argv);

    // A developer mode always runs in a process of its own; a plain launch hands over to the
    // companion already running for this data folder. The folder is claimed before anything
    // reads it, so that two launches close together never both run on the same files.
    SingleInstance instance(AppPaths::dataDir());
    if (!diagnostic) {
        const SingleInstance::Claim claim = instance.claim();
        if (claim == SingleInstance::Claim::unanswered)
            qWarning("Another Nalia holds %s but does not answer; this one ends.",
                     qUtf8Printable(AppPaths::dataDir()));
        if (claim != SingleInstance::Claim::first)
            return claim == SingleInstance::Claim::handedOver ? 0 : 1;
    }

    // The screenshot tools choose the character before anything shows it.
    ScreenshotEnvironment::applyToCharacters(CharacterStore::shared());

    // Services put off what can wait until the window has drawn its first frame.
    if (!diagnostic) {
        RendererChoice::applyBeforeFirstWindow();
        StartupQueue::shared().hold(std::chrono::seconds(5));
        preloadFirstFace();
    }

    // The window does not wait for the Secret Service's answer; a developer mode does.
    NaliaConfigStore::sharedReadingKey(diagnostic ? NaliaConfigStore::KeyRead::atOnce
                                                  : NaliaConfigStore::KeyRead::inBackground);

    // The controller and every service it owns exist in every mode, before any flag is read.
    NaliaController &controller = NaliaController::shared();

    if (const auto status = LaunchModes::run(arguments, LaunchModes::Phase::beforeSetUp))
        return *status;
    if (const auto status = LaunchModes::run(arguments, LaunchModes::Phase::afterSetUp))
        return *status;

    NaliaApp nalia(controller, arguments);
    nalia.answerLaterLaunches(instance);
    if (!nalia.start())
        return 1;
    if (!diagnostic)
        RendererChoice::learnFrom(*nalia.mainWindow());
    if (const auto status = LaunchModes::run(arguments, LaunchModes::Phase::withWindow))
        return *status;
    return QApplication::exec();
}

NaliaApp::NaliaApp(NaliaController &controller, const QStringList &arguments, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_arguments(arguments)
    , m_commands(controller)
    , m_frame(controller, arguments)
    , m_view(controller, m_frame)
    , m_sidebar(controller, m_frame)
    , m_keys(keyCompanion()) {
    showStagedParts();
    // The module's qmldir lies at qrc:/Nalia/.
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    m_engine.setInitialProperties({{QStringLiteral("frame"), QVariant::fromValue(&m_frame)},
                                   {QStringLiteral("commands"), QVariant::fromValue(&m_commands)},
                                   {QStringLiteral("view"), QVariant::fromValue(&m_view)},
                                   {QStringLiteral("sidebar"), QVariant::fromValue(&m_sidebar)}});
}

void NaliaApp::answerLaterLaunches(SingleInstance &instance) {
    connect(&instance, &SingleInstance::showRequested, this, &NaliaApp::showMainWindow);
}

NaliaApp::~NaliaApp() {
    qApp->removeEventFilter(&m_keys);
}

void NaliaApp::showStagedParts() {
    const ScreenshotEnvironment::WindowParts parts = ScreenshotEnvironment::windowParts();
    if (parts.sidebar)
        m_frame.setSidebarShown(true);
    if (parts.carousel)
        m_frame.setCarouselShown(true);
}

KeyFilter::Companion NaliaApp::keyCompanion() {
    NaliaController *controller = &m_controller;
    return {
        [controller] { return controller->speech()->isSpeaking(); },
        [controller] { return controller->panel() != NaliaController::SidePanel::None; },
        [controller] { controller->pushToTalk(); },
        [controller] { controller->speech()->stopSpeaking(); },
        [controller] { controller->togglePanel(controller->panel()); },
        [this] {
            if (!m_frame.carouselShown())
                return false;
            m_frame.setCarouselShown(false);
            return true;
        },
    };
}

bool NaliaApp::start() {
    // The window closes to the tray; the companion ends only when asked to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    m_engine.load(QUrl(QStringLiteral("qrc:/Nalia/Main.qml")));
    const QList<QObject *> roots = m_engine.rootObjects();
    m_window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    if (!m_window)
        return false;
    m_controller.setMainWindow(m_window);
    connect(m_window, &QQuickWindow::frameSwapped, this, &NaliaApp::finishStartUp,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    qApp->installEventFilter(&m_keys);
    return true;
}

// What the window need not wait for: the icon (decoding the large picture takes a while), the
// tray, and the work the services put off.
void NaliaApp::finishStartUp() {
    // The icon theme the user chose, on the windows and in the launcher entry.
    AppIconManager::shared().applyOnLaunch();
    m_tray = std::make_unique<TrayMenu>(m_commands, [this] { showMainWindow(); });
    StartupQueue::shared().release();
}

void NaliaApp::showMainWindow() {
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}
