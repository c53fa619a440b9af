#pragma once

#include "characters/MotionValue.h"
#include "characters/PicturedItem.h"
#include "characters/PortraitPlacement.h"
#include "characters/StageLayers.h"
#include "characters/StageRenderer.h"
#include "characters/StageScene.h"
#include "characters/StageSceneBuilder.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The character stage in a window: the stage renderer's layers in the scene graph, fed by the
// host's plain inputs (mood, live state, level, mouth frame, framing), the settings, the user
// defaults and the character store, with the pointer's parallax, the tap pulse, the cross-fade
// between faces and the glide between framings.
//
// Its clock runs only while the item and its window are shown and the stage animates (the host
// lets it and the desktop does not ask for reduced motion); stopped, the stage stands at the pose
// of t = 1000 and draws again only when something it shows changes. Changes of the inputs are
// drawn together in the next frame. While only the clock moves, at most 30 frames a second are
// drawn (20 while the companion is idle); the pointer, tap, fade and glide animations draw at
// up to 60. A frame hands the scene graph new pictures only where they changed; the motion is
// a transform and the small lights.
class NaliaCharacterStageView : public QQuickItem, public PicturedItem {
    Q_OBJECT
    QML_ELEMENT
    // The mood's raw value ("Confident", "Playful", ...); any other text is "Confident".
    Q_PROPERTY(QString emotion READ emotion WRITE setEmotion NOTIFY inputsChanged)
    // Idle, listening, thinking, speaking: 0 to 3.
    Q_PROPERTY(int liveState READ liveState WRITE setLiveState NOTIFY inputsChanged)
    // The microphone level while listening, the mouth openness while speaking; 0 to 1.
    Q_PROPERTY(double level READ level WRITE setLevel NOTIFY inputsChanged)
    Q_PROPERTY(int mouthFrame READ mouthFrame WRITE setMouthFrame NOTIFY inputsChanged)
    // The framing's raw value ("Portrait Close-Up", "Wide Glamour Stage").
    Q_PROPERTY(QString stageMode READ stageMode WRITE setStageMode NOTIFY inputsChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY inputsChanged)
    Q_PROPERTY(bool animate READ animate WRITE setAnimate NOTIFY inputsChanged)
    Q_PROPERTY(bool clockRunning READ clockRunning NOTIFY clockRunningChanged)

public:
    explicit NaliaCharacterStageView(QQuickItem *parent = nullptr);

    QString emotion() const;
    void setEmotion(const QString &emotion);
    int liveState() const { return int(m_inputs.liveState); }
    void setLiveState(int state);
    double level() const { return m_inputs.level; }
    void setLevel(double level);
    int mouthFrame() const { return m_inputs.mouthFrame; }
    void setMouthFrame(int frame);
    QString stageMode() const;
    void setStageMode(const QString &mode);
    bool compact() const { return m_inputs.compact; }
    void setCompact(bool compact);
    bool animate() const { return m_animate; }
    void setAnimate(bool animate);

    // Whether the stage clock runs now (shown, animating, motion not reduced).
    bool clockRunning() const { return m_clockRunning; }

    // The frozen clock's value, and the clock's value now: seconds since 1 January 2001 UTC.
    static constexpr double frozenClock = 1000.0;
    static double clockNow();

    void paintPictures(QPainter &painter) const override;

Q_SIGNALS:
    void inputsChanged();
    void clockRunningChanged();
    // A click on the character (not on the stage around it).
    void tapCharacter();
    // The backdrop's or the figure's picture is new (not merely moved): a few times a second
    // while the clock runs, and when the face or the framing changes.
    void picturesChanged();

protected:
    void updatePolish() override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double now() const { return m_elapsed.nsecsElapsed() / 1e9; }
    void changeInputs();
    void redraw();
    void watchWindow(QQuickWindow *window);
    bool shown() const;
    // Whether the window's scene graph is Qt Quick's software renderer.
    bool composesPicturesOnly() const;
    bool animating(double at) const;
    void refreshClock();
    void followFace(StageScene &scene, double at);
    bool onFigure(QPointF point) const;

    StageInputs m_inputs;
    bool m_animate = true;
    bool m_clockRunning = false;
    QList<SparkleParticle> m_particles;
    QElapsedTimer m_elapsed;
    QTimer m_frames;
    QMetaObject::Connection m_windowWatch;

    MotionValue m_hoverX;
    MotionValue m_hoverY;
    MotionValue m_pulse;
    MotionValue m_wide;
    MotionValue m_fade{1};
    std::optional<ArtFrame> m_shown;    // the last picture drawn
    std::optional<ArtFrame> m_outgoing; // the one fading out

    StageScene m_scene;
    double m_t = frozenClock;
    std::optional<PortraitPlacement> m_placement;
    StageRenderer m_renderer;
    StageLayers m_layers; // the next frame's, made while polishing
    qint64 m_backdropKey = 0;
    qint64 m_figureKey = 0;
};
