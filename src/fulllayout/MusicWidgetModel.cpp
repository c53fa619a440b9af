#include "fulllayout/MusicWidgetModel.h"

#include "automation/MacTaskCenter.h"
#include "automation/MusicCenter.h"
#include "automation/StudioTrack.h"
#include "controller/NaliaController.h"

#include <QPointer>
#include <algorithm>

namespace {

const QString studioSource = QStringLiteral("Nalia Studio");

} // namespace

MusicWidgetModel::MusicWidgetModel(QObject *parent)
    : ControllerViewModel(parent) {
}

MusicWidgetModel::MusicWidgetModel(NaliaController &controller, QObject *parent)
    : MusicWidgetModel(parent) {
    setController(&controller);
}

void MusicWidgetModel::bind(NaliaController &controller) {
    MusicCenter *music = controller.music();
    for (auto signal : {&MusicCenter::isPlayingChanged, &MusicCenter::sourceNameChanged,
                        &MusicCenter::currentStudioIndexChanged})
        connect(music, signal, this, [this] { Q_EMIT nowPlayingChanged(); });
    connect(music, &MusicCenter::eqLevelsChanged, this, [this] { Q_EMIT barHeightsChanged(); });
    Q_EMIT nowPlayingChanged();
    Q_EMIT barHeightsChanged();
}

QString MusicWidgetModel::sourceLabel() const {
    if (!controller())
        return {};
    return controller()->music()->sourceName().toUpper();
}

QString MusicWidgetModel::artSymbol() const {
    if (!controller())
        return {};
    const bool playing = controller()->music()->isPlaying();
    return playing ? QStringLiteral("waveform") : QStringLiteral("music.note");
}

QString MusicWidgetModel::playSymbol() const {
    if (!controller())
        return {};
    const bool playing = controller()->music()->isPlaying();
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
        return {};
    const MusicCenter &music = *controller()->music();
    const bool studio = music.isPlaying() && music.sourceName().startsWith(studioSource);
    return studio ? music.currentStudioIndex() : -1;
}

QList<qreal> MusicWidgetModel::barHeights() const {
    if (!controller())
        return {};
    return barHeights(controller()->music()->eqLevels());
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
    if (index < 0 || index >= tracks.size())
        return;
    const StudioTrack &track = tracks[index];
    controller()->music()->playStudioTrack(index);
    controller()->macTasks()->logTask(QStringLiteral("music.note.list"),
                                      QStringLiteral("Playing ") + track.title, track.genre);
    controller()->flash(QStringLiteral("🎵 ") + track.title);
}

void MusicWidgetModel::togglePlayback() {
    MusicCenter &music = *controller()->music();
    // A loop starts only once it is rendered, so the toast follows what was asked, not
    // isPlaying right after the call.
    const bool wasPlaying = music.isPlaying();
    music.togglePlayPause();
    controller()->flash(wasPlaying ? QStringLiteral("⏸ Music paused")
                                   : QStringLiteral("🎵 Playing ") + music.trackTitle());
}
