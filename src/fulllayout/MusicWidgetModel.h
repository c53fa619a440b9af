#pragma once

#include "controller/ControllerViewModel.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The music card of the dock: what plays, the studio loops as chips, a free-text request, and
// play / pause. Playback itself is the music centre's; this model words what the card shows
// and reports each request in the task log and a toast.
class MusicWidgetModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The source in capitals ("NALIA STUDIO • CHILL LO-FI").
    Q_PROPERTY(QString sourceLabel READ sourceLabel NOTIFY nowPlayingChanged)
    // The symbol on the art tile and on the play button.
    Q_PROPERTY(QString artSymbol READ artSymbol NOTIFY nowPlayingChanged)
    Q_PROPERTY(QString playSymbol READ playSymbol NOTIFY nowPlayingChanged)
    // The studio loops' chip labels, in table order ("Lo-Fi", ...), and the chip lit while its
    // loop plays (-1 for none).
    Q_PROPERTY(QStringList chips READ chips CONSTANT)
    Q_PROPERTY(int activeChip READ activeChip NOTIFY nowPlayingChanged)
    // The equaliser's bars, in points: the first five levels, ten points a level, three at least.
    Q_PROPERTY(QList<qreal> barHeights READ barHeights NOTIFY barHeightsChanged)

public:
    static constexpr int shownBars = 5;

    explicit MusicWidgetModel(QObject *parent = nullptr);
    explicit MusicWidgetModel(NaliaController &controller, QObject *parent = nullptr);

    QString sourceLabel() const;
    QString artSymbol() const;
    QString playSymbol() const;
    static QStringList chips();
    int activeChip() const;
    QList<qreal> barHeights() const;

    // The genre without its adjective: "Chill Lo-Fi" reads "Lo-Fi".
    static QString chipLabel(const QString &genre);
    static QList<qreal> barHeights(const QList<qreal> &levels);

    // Hands the text, as typed, to the music centre; once it has answered, logs the answer and
    // shows what plays now (or, when nothing new started, the answer).
    QCoro::Task<> request(QString query);
    Q_INVOKABLE void submit(const QString &query);
    // Starts the studio loop of that chip.
    Q_INVOKABLE void playChip(int index);
    // Pauses what plays, or starts the current studio loop.
    Q_INVOKABLE void togglePlayback();

Q_SIGNALS:
    void nowPlayingChanged();
    void barHeightsChanged();

private:
    void bind(NaliaController &controller) override;
};
