#pragma once

#include "controller/ControllerViewModel.h"

#include <QColor>
#include <QObject>
#include <QSize>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The composition of the full window: which rows, banners, overlays and spacers show, and the
// accent and level it hands to its pieces. The bottom column keeps clear of the dock and of the
// side panel by spacers of their widths.
class FullLayoutModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor accent READ accent NOTIFY accentChanged)
    Q_PROPERTY(double level READ level NOTIFY levelChanged)

    // Row 2: the wake-word banner (wake word on, live mode off) and the reminder chips.
    Q_PROPERTY(bool wakeBannerShown READ wakeBannerShown NOTIFY statusChanged)
    Q_PROPERTY(bool wakeWordHeard READ wakeWordHeard NOTIFY statusChanged)
    Q_PROPERTY(QString wakeBannerText READ wakeBannerText NOTIFY statusChanged)
    Q_PROPERTY(bool reminderChipsShown READ reminderChipsShown NOTIFY statusChanged)
    // Row 3: the voice notice, while the voice is on.
    Q_PROPERTY(bool voiceNoticeShown READ voiceNoticeShown NOTIFY statusChanged)
    Q_PROPERTY(QString voiceNotice READ voiceNotice NOTIFY statusChanged)
    Q_PROPERTY(QString voiceStatus READ voiceStatus NOTIFY statusChanged)

    // The bottom row and the overlays.
    Q_PROPERTY(bool dockShown READ dockShown NOTIFY arrangementChanged)
    Q_PROPERTY(double leadingSpace READ leadingSpace NOTIFY arrangementChanged)
    Q_PROPERTY(double trailingSpace READ trailingSpace NOTIFY arrangementChanged)
    Q_PROPERTY(bool liveConsoleShown READ liveConsoleShown NOTIFY arrangementChanged)
    // The widths of the dock and of the side panel, which the spacers keep clear.
    Q_PROPERTY(double dockWidth READ dockWidth CONSTANT)
    Q_PROPERTY(double panelWidth READ panelWidth CONSTANT)

public:
    static constexpr QSize minimumSize{1040, 700};
    static constexpr double dockColumnWidth = 276;
    // The dock and the gap between it and the column.
    static constexpr double dockSpace = 290;
    // The side panel's width, which the column keeps clear of.
    static constexpr double panelSpace = 360;
    static constexpr int columnWidth = 680;

    explicit FullLayoutModel(QObject *parent = nullptr);
    explicit FullLayoutModel(NaliaController &controller, QObject *parent = nullptr);

    QColor accent() const;
    double level() const;

    bool wakeBannerShown() const;
    bool wakeWordHeard() const;
    QString wakeBannerText() const;
    bool reminderChipsShown() const;
    bool voiceNoticeShown() const;
    QString voiceNotice() const;
    QString voiceStatus() const;

    bool dockShown() const;
    double leadingSpace() const;
    double trailingSpace() const;
    bool liveConsoleShown() const;
    static double dockWidth() { return dockColumnWidth; }
    static double panelWidth() { return panelSpace; }

    // The notice's "Details": opens the settings panel, or closes it when it is open; every
    // settings panel built from then on starts on the Voice tab.
    Q_INVOKABLE void openVoiceDetails();

Q_SIGNALS:
    void accentChanged();
    void levelChanged();
    void statusChanged();
    void arrangementChanged();

private:
    void bind(NaliaController &controller) override;
};
