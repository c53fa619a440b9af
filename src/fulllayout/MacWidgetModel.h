#pragma once

#include "controller/ControllerViewModel.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

struct MacSystemStats;

// The desktop card of the dock: the battery, memory and disk figures as pill texts, six
// one-tap tasks, and the newest line of the task log. Every figure is the task centre's; each
// tap is one of its actions, confirmed by a toast once it is known to have worked (the task
// centre itself reports a failure of the appearance switch and the screenshot).
class MacWidgetModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString batteryIcon READ batteryIcon NOTIFY statsChanged)
    Q_PROPERTY(QString batteryText READ batteryText NOTIFY statsChanged)
    Q_PROPERTY(QString memoryText READ memoryText NOTIFY statsChanged)
    Q_PROPERTY(QString diskText READ diskText NOTIFY statsChanged)
    // The appearance tile's symbol and label follow the figures; the other five tiles are
    // fixed: one map each, in grid order, of "icon" and "label".
    Q_PROPERTY(QString appearanceIcon READ appearanceIcon NOTIFY statsChanged)
    Q_PROPERTY(QString appearanceLabel READ appearanceLabel NOTIFY statsChanged)
    Q_PROPERTY(QVariantList otherTiles READ otherTiles CONSTANT)
    Q_PROPERTY(bool hasLastTask READ hasLastTask NOTIFY lastTaskChanged)
    Q_PROPERTY(QString lastTaskIcon READ lastTaskIcon NOTIFY lastTaskChanged)
    Q_PROPERTY(QString lastTaskTitle READ lastTaskTitle NOTIFY lastTaskChanged)

public:
    // The tiles, in grid order.
    enum Tile { appearance, screenshot, safari, notes, music, finder, tileCount };

    explicit MacWidgetModel(QObject *parent = nullptr);
    explicit MacWidgetModel(NaliaController &controller, QObject *parent = nullptr);

    QString batteryIcon() const;
    QString batteryText() const;
    QString memoryText() const;
    QString diskText() const;
    QString appearanceIcon() const;
    QString appearanceLabel() const;
    static QVariantList otherTiles();
    bool hasLastTask() const;
    QString lastTaskIcon() const;
    QString lastTaskTitle() const;

    // "bolt.batteryblock.fill" while charging, else "battery.100"; "37%", "8.4/16G",
    // "120G free".
    static QString batteryIcon(const MacSystemStats &stats);
    static QString batteryText(const MacSystemStats &stats);
    static QString memoryText(const MacSystemStats &stats);
    static QString diskText(const MacSystemStats &stats);

    // Reads the figures anew and opens the command hub (or closes it when open).
    Q_INVOKABLE void openCommandHub();
    // Runs the tile's task; finishes once its toast, if any, is shown.
    QCoro::Task<> run(Tile tile);
    Q_INVOKABLE void runTile(int tile);

Q_SIGNALS:
    void statsChanged();
    void lastTaskChanged();

private:
    void bind(NaliaController &controller) override;
    MacSystemStats stats() const;
};
