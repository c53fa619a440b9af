#include "fulllayout/MusicWidgetModel.h"

#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "automation/StudioTrack.h"
#include "core/NaliaController.h"

#include <QPointer>
#include <algorithm>

namespace {

const QString studioSource = QStringLiteral("Nalia Studio");

} // namespace

void MusicWidgetModel::attach(NaliaController &controller, QObject *context) {
    MusicCenter *music = controller.music();
    for (auto signal : {&MusicCenter::isPlayingChanged, &MusicCenter::sourceNameChanged,
                        &MusicCenter::currentStudioIndexChanged})
        connect(music, signal, context, [this] { Q_EMIT nowPlayingChanged(); });
    connect(music, &MusicCenter::eqLevelsChanged, context, [this] { Q_EMIT barHeightsChanged(); });
    Q_EMIT nowPlayingChanged();
    Q_EMIT barHeightsChanged();
}

QString MusicWidgetModel::sourceLabel() const {
    return controller() ? controller()->music()->sourceName().toUpper() : QString();
}

QString MusicWidgetModel::artSymbol() const {
    const bool playing = controller() && controller()->music()->isPlaying();
    return playing ? QStringLiteral("waveform") : QStringLiteral("music.note");
}

QString MusicWidgetModel::playSymbol() const {
    const bool playing = controller() && controller()->music()->isPlaying();
    return playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
}

QStringList MusicWidgetModel::chips() {
    QStringList labels;
    for (const StudioTrack &track : StudioTrack::all())
        labels.append(chipLabel(track.genre));
    return labels;
}

int MusicWidgetModel::activeChip() const {
    if (!controller())
        return -1;
    const MusicCenter &music = *controller()->music();
    const bool studio = music.isPlaying() && music.sourceName().startsWith(studioSource);
    return studio ? music.currentStudioIndex() : -1;
}

QList<qreal> MusicWidgetModel::barHeights() const {
    return controller() ? barHeights(controller()->music()->eqLevels()) : QList<qreal>();
}

QString MusicWidgetModel::chipLabel(const QString &genre) {
    QString label = genre;
    for (const char *word : {"Chill ", "Cafe ", "Deep "})
        label.remove(QLatin1String(word));
    return label;
}

QList<qreal> MusicWidgetModel::barHeights(const QList<qreal> &levels) {
    QList<qreal> heights;
    for (qsizetype i = 0; i < std::min<qsizetype>(levels.size(), shownBars); ++i)
        heights.append(std::max(3.0, 10 * levels[i]));
    return heights;
}

QCoro::Task<> MusicWidgetModel::request(QString query) {
    QPointer<NaliaController> controller = this->controller();
    if (!controller)
        co_return;
    const MacActionResult answer = co_await controller->music()->playRequestedMusic(query);
    if (!controller)
        co_return;
    controller->macTasks()->logTask(QStringLiteral("music.note"), QStringLiteral("Music Request"),
                                    answer.text);
    controller->flash(answer.ok ? QStringLiteral("🎵 ") + controller->music()->trackTitle()
                                : answer.text);
}

void MusicWidgetModel::submit(const QString &query) {
    request(query);
}

void MusicWidgetModel::playChip(int index) {
    const QList<StudioTrack> &tracks = StudioTrack::all();
    if (!controller() || index < 0 || index >= tracks.size())
        return;
    const StudioTrack &track = tracks[index];
    controller()->music()->playStudioTrack(index);
    controller()->macTasks()->logTask(QStringLiteral("music.note.list"),
                                      QStringLiteral("Playing ") + track.title, track.genre);
    controller()->flash(QStringLiteral("🎵 ") + track.title);
}

void MusicWidgetModel::togglePlayback() {
    if (!controller())
        return;
    MusicCenter &music = *controller()->music();
    // A loop starts only once it is rendered, so the toast follows what was asked, not
    // isPlaying right after the call.
    const bool wasPlaying = music.isPlaying();
    music.togglePlayPause();
    controller()->flash(wasPlaying ? QStringLiteral("⏸ Music paused")
                                   : QStringLiteral("🎵 Playing ") + music.trackTitle());
}
