/*
 * Turns the companion's state into the picture on the stage and takes pointer input on it.
 * Setters, settings and pointer events change a field and call redraw, which asks Qt for a polish
 * and a paint. The polish reads every moving value at one moment, builds the scene, places the
 * figure and makes the layers; the paint only hands those layers to the scene graph node. One
 * timer drives repeated frames, and refreshClock sets its rate or stops it from what currently
 * moves. Clicks are tested against the placement of the last polish.
 */
#include "characters/NaliaCharacterStageView.h"

#include "characters/CharacterStore.h"
#include "characters/SoftwareStageNode.h"
#include "characters/StageNode.h"
#include "characters/StageSceneBuilder.h"
#include "core/NaliaSettings.h"
#include "core/UserDefaults.h"
#include "platform/MotionPreference.h"
#include "platform/Preferences.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <algorithm>

namespace {

// Seconds from 1 January 1970 to 1 January 2001, the stage clock's reference date.
constexpr double referenceDateOffset = 978307200.0;
// Frames while only the clock moves: 30 a second while the companion listens, thinks or speaks
// (the aura's rings turn fast); 20 while it is idle, where nothing moves by more than about a
// point from one frame to the next.
constexpr int clockFrameMs = 33;
constexpr int idleFrameMs = 50;
// About 60 frames a second, used while a spring, glide or fade runs.
constexpr int animationFrameMs = 16;

// A damping of 0.85 lets the figure swing slightly past the pointer before it settles.
constexpr double hoverResponse = 0.6;
constexpr double hoverDamping = 0.85;
constexpr double hoverReturn = 0.8;
constexpr double pulseResponse = 0.3;
constexpr double pulseDamping = 0.5;
// The pulse is held this long before its return begins, counted from the click.
constexpr int pulseHoldMs = 350;
constexpr double pulseReturn = 0.5;
constexpr double faceFade = 0.35;
constexpr double framingGlide = 0.6;

} // namespace

NaliaCharacterStageView::NaliaCharacterStageView(QQuickItem *parent)
    : QQuickItem(parent)
    , m_particles(SparkleParticle::makeParticles()) {
    // Without this flag Qt does not call updatePaintNode.
    setFlag(ItemHasContents);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    // The next start most often shows the figure this one shows first.
    m_renderer.keepFirstFigureOnDisk(FigureDiskCache(FigureDiskCache::defaultFolder()));
    m_elapsed.start();
    // A coarse timer may be off by 5 %, which would show as uneven motion.
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, &NaliaCharacterStageView::redraw);

    connect(&NaliaSettings::shared(), &NaliaSettings::dataChanged, this,
            &NaliaCharacterStageView::redraw);
    CharacterStore &store = CharacterStore::shared();
    for (const auto signal : {&CharacterStore::selectedIDChanged, &CharacterStore::faceChanged,
                              &CharacterStore::speakingChanged})
        connect(&store, signal, this, &NaliaCharacterStageView::redraw);
    // Other preferences change nothing on the stage, so they cause no frame.
    connect(&Preferences::standard(), &Preferences::changed, this, [this](const QString &key) {
        if (key == UserDefaults::arcadeKey || key == UserDefaults::characterThemeKey)
            redraw();
    });
    connect(&MotionPreference::shared(), &MotionPreference::reduceMotionChanged, this,
            &NaliaCharacterStageView::redraw);
    connect(this, &QQuickItem::widthChanged, this, &NaliaCharacterStageView::redraw);
    connect(this, &QQuickItem::heightChanged, this, &NaliaCharacterStageView::redraw);
}

double NaliaCharacterStageView::clockNow() {
    // The epoch is moved to 2001: a Unix time of 978307260 s becomes 60.
    return QDateTime::currentMSecsSinceEpoch() / 1000.0 - referenceDateOffset;
}

void NaliaCharacterStageView::paintPictures(QPainter &painter) const {
    // Uses the layers of the last polish and builds nothing itself.
    m_layers.paintPictures(painter, size());
}

QString NaliaCharacterStageView::emotion() const {
    return rawValue(m_inputs.emotion);
}

void NaliaCharacterStageView::setEmotion(const QString &emotion) {
    // An unknown name shows the confident face instead of being refused.
    const NaliaEmotion value = naliaEmotionFromRaw(emotion).value_or(NaliaEmotion::confident);
    if (value == m_inputs.emotion)
        return;
    m_inputs.emotion = value;
    changeInputs();
}

void NaliaCharacterStageView::setLiveState(int state) {
    // The number comes in unchecked: a negative one counts as 0 and one beyond speaking as
    // speaking.
    const auto value = LiveState(std::clamp(state, 0, int(LiveState::speaking)));
    if (value == m_inputs.liveState)
        return;
    m_inputs.liveState = value;
    changeInputs();
}

void NaliaCharacterStageView::setLevel(double level) {
    if (level == m_inputs.level)
        return;
    m_inputs.level = level;
    changeInputs();
}

void NaliaCharacterStageView::setMouthFrame(int frame) {
    if (frame == m_inputs.mouthFrame)
        return;
    m_inputs.mouthFrame = frame;
    changeInputs();
}

QString NaliaCharacterStageView::stageMode() const {
    return rawValue(m_inputs.stageMode);
}

void NaliaCharacterStageView::setStageMode(const QString &mode) {
    const CameraStageMode value = cameraStageModeFromRaw(mode).value_or(CameraStageMode::closeup);
    if (value == m_inputs.stageMode)
        return;
    m_inputs.stageMode = value;
    // 0 is the close-up and 1 the wide stage; values between are the glide from one framing to the
    // other.
    const double wide = value == CameraStageMode::wideStage ? 1 : 0;
    // The first framing is taken as it is; later changes glide the figure to its new place.
    if (m_shown)
        m_wide.easeTo(wide, framingGlide, MotionValue::easeInOut(), now());
    else
        m_wide.jumpTo(wide);
    changeInputs();
}

void NaliaCharacterStageView::setCompact(bool compact) {
    if (compact == m_inputs.compact)
        return;
    m_inputs.compact = compact;
    changeInputs();
}

void NaliaCharacterStageView::setAnimate(bool animate) {
    if (animate == m_animate)
        return;
    m_animate = animate;
    changeInputs();
}

void NaliaCharacterStageView::changeInputs() {
    // One signal serves all the inputs, so the setters return early on an unchanged value to keep
    // bindings from running for nothing.
    Q_EMIT inputsChanged();
    redraw();
}

// Polishing builds the scene once for the next frame, however many inputs changed before it.
void NaliaCharacterStageView::redraw() {
    // polish() has the scene rebuilt and update() has it painted. With only the second, the old
    // layers would be drawn again.
    polish();
    update();
    refreshClock();
}

void NaliaCharacterStageView::updatePolish() {
    // Read once, so hover, pulse, framing and fade all belong to the same moment.
    const double at = now();
    // A stopped clock always shows the same pose, so a still stage looks alike on each redraw.
    m_t = m_clockRunning ? clockNow() : frozenClock;
    const bool clockMayRun = m_animate && !MotionPreference::shared().reduceMotion();
    // An item outside a window has no pixel ratio yet. The scene is asked for in device pixels:
    // 300 by 400 points at ratio 2 make 600 by 800.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    StageScene scene = StageSceneBuilder::app().build(m_inputs, (size() * ratio).toSize(),
                                                      clockMayRun, QDateTime::currentDateTimeUtc());
    // The builder knows only the inputs, so what this view animates is added to its scene here,
    // before placement and layers are computed from it.
    scene.particles = m_particles;
    scene.mouseOffset = QPointF(m_hoverX.value(at), m_hoverY.value(at));
    scene.pulse = m_pulse.value(at);
    scene.wideAmount = m_wide.value(at);
    followFace(scene, at);
    // Without a portrait there must be no placement, or clicks would still hit a figure that is
    // gone.
    m_placement.reset();
    if (scene.portrait) {
        m_placement = PortraitPlacement::place(
            size(), scene.portrait->image.deviceIndependentSize(), scene.sanitized(), m_t);
    }
    m_scene = std::move(scene);
    m_layers = composesPicturesOnly() ? m_renderer.stamped(size(), ratio, m_scene, m_t)
                                      : m_renderer.layers(size(), ratio, m_scene, m_t);
    // An image's cache key changes with its contents, so the signal is sent for new pictures and
    // not for frames that only move the old ones.
    const qint64 backdropKey = m_layers.backdrop.cacheKey();
    const qint64 figureKey = m_layers.figure.image.cacheKey();
    if (backdropKey != m_backdropKey || figureKey != m_figureKey) {
        m_backdropKey = backdropKey;
        m_figureKey = figureKey;
        Q_EMIT picturesChanged();
    }
    // followFace may just have begun a fade, which redraw's own call came too early to see; the
    // timer must now take the faster rate.
    refreshClock();
}

// A new face fades in over the old one; mouth frames of one face swap without fading.
void NaliaCharacterStageView::followFace(StageScene &scene, double at) {
    // Forgetting the shown face as well means that the next one appears at once, without fading
    // from a face that had already left.
    if (!scene.portrait) {
        m_shown.reset();
        m_outgoing.reset();
        return;
    }
    if (m_shown && m_shown->identity != scene.portrait->identity) {
        // If a fade is still running, its older face is dropped and the one that was fading in
        // becomes the outgoing one.
        m_outgoing = m_shown;
        // An ease starts from the current value. After a finished fade that is 1, and without this
        // reset the new fade would run from 1 to 1.
        m_fade.jumpTo(0);
        m_fade.easeTo(1, faceFade, MotionValue::easeInOut(), at);
    }
    m_shown = scene.portrait;
    // Letting go of the old face ends its drawing and frees the view's hold on its picture.
    if (m_outgoing && !m_fade.moving(at))
        m_outgoing.reset();
    scene.outgoing = m_outgoing;
    scene.fadeIn = m_outgoing ? m_fade.value(at) : 1.0;
}

// With a threaded render loop Qt calls this on the render thread while the GUI thread waits, so
// the view's fields may be read here but not at other times from that thread.
QSGNode *NaliaCharacterStageView::updatePaintNode(QSGNode *node, UpdatePaintNodeData *) {
    QQuickWindow &host = *window();
    if (composesPicturesOnly()) {
        // The casts here and below rely on composesPicturesOnly giving the same answer for as long
        // as a node lives: a node is the type that its own branch made.
        auto *stage = node ? static_cast<SoftwareStageNode *>(node) : new SoftwareStageNode;
        stage->update(m_layers, size(), host);
        return stage;
    }
    auto *stage = node ? static_cast<StageNode *>(node) : new StageNode;
    stage->update(m_layers, size(), host);
    return stage;
}

bool NaliaCharacterStageView::composesPicturesOnly() const {
    // Before its scene graph starts, a window draws with the renderer chosen for all.
    const QSGRendererInterface *renderer = window() ? window()->rendererInterface() : nullptr;
    return (renderer ? renderer->graphicsApi() : QQuickWindow::graphicsApi()) ==
           QSGRendererInterface::Software;
}

bool NaliaCharacterStageView::shown() const {
    // A window hidden or minimised, or an item without area, stops the timer as well as the clock.
    const QQuickWindow *host = window();
    return isVisible() && host && host->isVisible() && width() > 0 && height() > 0 &&
           host->visibility() != QWindow::Minimized && host->visibility() != QWindow::Hidden;
}

bool NaliaCharacterStageView::animating(double at) const {
    // The fade counts only while there is an old face to fade from.
    return m_hoverX.moving(at) || m_hoverY.moving(at) || m_pulse.moving(at) || m_wide.moving(at) ||
           (m_outgoing && m_fade.moving(at));
}

void NaliaCharacterStageView::refreshClock() {
    const bool visible = shown();
    const bool running = visible && m_animate && !MotionPreference::shared().reduceMotion();
    if (running != m_clockRunning) {
        // Stored before the polish is requested, since updatePolish picks the running or frozen
        // time by it.
        m_clockRunning = running;
        Q_EMIT clockRunningChanged();
        // A stage put away is not drawn again at its frozen pose: no one would see it.
        if (visible) {
            polish();
            update();
        }
    }
    const bool moving = visible && animating(now());
    // With the clock off and all motion at rest, no frames are made until something calls redraw
    // again.
    if (!moving && !running) {
        m_frames.stop();
        return;
    }
    // Motion takes precedence over the clock's slower rates, also when the companion is idle.
    const int interval = moving                                  ? animationFrameMs
                         : m_inputs.liveState == LiveState::idle ? idleFrameMs
                                                                 : clockFrameMs;
    // Starting a running timer restarts its wait. redraw comes here on each tick and each input,
    // so doing that every time would let frequent inputs keep putting off the next tick.
    if (!m_frames.isActive() || m_frames.interval() != interval)
        m_frames.start(interval);
}

void NaliaCharacterStageView::watchWindow(QQuickWindow *host) {
    // Drops the previous window first, so that an item moved to another window does not react to
    // both.
    disconnect(m_windowWatch);
    if (host)
        m_windowWatch =
            connect(host, &QWindow::visibilityChanged, this, &NaliaCharacterStageView::redraw);
}

void NaliaCharacterStageView::itemChange(ItemChange change, const ItemChangeData &data) {
    QQuickItem::itemChange(change, data);
    // The window must be watched before the redraw below; its later showing or hiding is what
    // starts and stops the clock.
    if (change == ItemSceneChange)
        watchWindow(data.window);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        redraw();
}

// The window repeats the pointer's position after every frame it draws, so that items moving
// under a still pointer learn of it: only a new position moves the stage.
void NaliaCharacterStageView::hoverMoveEvent(QHoverEvent *event) {
    const QPointF at = event->position();
    // Maps the pointer to -8 to 8 across and, below, -5 to 5 down, with 0 in the centre: at x 300
    // of 400 this is 8 * 0.25 * 2 = 4. The lower bound on the size avoids dividing by zero.
    const double x = 8 * (at.x() / std::max(width(), 1.0) - 0.5) * 2;
    const double y = 5 * (at.y() / std::max(height(), 1.0) - 0.5) * 2;
    if (x == m_hoverX.target() && y == m_hoverY.target())
        return;
    // A spring takes over the current speed, so a stream of pointer moves bends one motion instead
    // of restarting it.
    m_hoverX.springTo(x, hoverResponse, hoverDamping, now());
    m_hoverY.springTo(y, hoverResponse, hoverDamping, now());
    redraw();
}

void NaliaCharacterStageView::hoverLeaveEvent(QHoverEvent *) {
    // The way back is an ease, which does not swing past the centre as the spring can.
    m_hoverX.easeTo(0, hoverReturn, MotionValue::easeOut(), now());
    m_hoverY.easeTo(0, hoverReturn, MotionValue::easeOut(), now());
    redraw();
}

bool NaliaCharacterStageView::onFigure(QPointF point) const {
    if (!m_placement)
        return false;
    bool invertible = false;
    // The point is taken back into the frame's own coordinates, so scale, tilt and position are
    // all accounted for. The test is against the whole frame, including its transparent parts; a
    // figure scaled to nothing cannot be inverted and is not hit.
    const QTransform toFrame = m_placement->transform().inverted(&invertible);
    return invertible && QRectF(QPointF(0, 0), m_placement->frame).contains(toFrame.map(point));
}

void NaliaCharacterStageView::mousePressEvent(QMouseEvent *event) {
    // A press beside the figure is refused, which lets it go on to items beneath and keeps its
    // release from coming here.
    event->setAccepted(onFigure(event->position()));
}

// Every click pulses the figure and calls the host at once; each click's own return to rest
// follows 0.35 s later, also while an earlier pulse still runs.
void NaliaCharacterStageView::mouseReleaseEvent(QMouseEvent *event) {
    // Tested again, so dragging off the figure before letting go cancels the click.
    if (!onFigure(event->position()))
        return;
    // At damping 0.5 a pulse from rest overshoots its target by about 16 %, which gives the
    // bounce.
    m_pulse.springTo(1, pulseResponse, pulseDamping, now());
    // Naming this view as the context cancels the call if the view is destroyed first. Clicks at 0
    // and 0.2 s start their returns at 0.35 and 0.55 s.
    QTimer::singleShot(pulseHoldMs, this, [this] {
        m_pulse.easeTo(0, pulseReturn, MotionValue::easeOut(), now());
        redraw();
    });
    redraw();
    Q_EMIT tapCharacter();
}
