#pragma once

#include "controller/ControllerViewModel.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The caption card: the reply as it streams in, typing dots before its first words, otherwise
// the last complete reply; and the actions on that last reply (save as a note, replay, copy,
// share by e-mail), never on a partial one.
class CaptionCardModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    // A reply is under way ("live caption"); `typing` until its first words arrive.
    Q_PROPERTY(bool live READ live NOTIFY textChanged)
    Q_PROPERTY(bool typing READ typing NOTIFY textChanged)
    Q_PROPERTY(int maxLines READ maxLines NOTIFY modeChanged)
    Q_PROPERTY(bool speaking READ speaking NOTIFY modeChanged)
    Q_PROPERTY(bool barsActive READ barsActive NOTIFY modeChanged)
    Q_PROPERTY(double glowAmount READ glowAmount NOTIFY levelChanged)

public:
    explicit CaptionCardModel(QObject *parent = nullptr);
    explicit CaptionCardModel(NaliaController &controller, QObject *parent = nullptr);

    QString text() const;
    bool live() const;
    bool typing() const;
    // Three lines in live mode, five otherwise.
    int maxLines() const;
    bool speaking() const;
    bool barsActive() const;
    double glowAmount() const;

    // The text as the card shows it in `font` at `width`: cut at its beginning to `maxLines`.
    Q_INVOKABLE QString fitted(const QString &text, const QFont &font, double width) const;

    Q_INVOKABLE void save();
    Q_INVOKABLE void replay();
    // Also an empty reply: the clipboard then holds an empty text.
    Q_INVOKABLE void copy();
    // Opens a new e-mail with the last reply as its text.
    Q_INVOKABLE void email();
    Q_INVOKABLE void stop();

    // The mailto address that email() opens.
    static QUrl emailUrl(const QString &text);

Q_SIGNALS:
    void textChanged();
    void modeChanged();
    void levelChanged();

private:
    void bind(NaliaController &controller) override;
};
