#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class NaliaController;

Q_MOC_INCLUDE("controller/NaliaController.h")

// What the desktop command center shows and does: a request for the companion, the output
// volume and the light or dark look, a screenshot, the eight applications, a web search, and
// the newest rows of the task log. One lives as long as the panel shows.
class MacTasksModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        NaliaController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QString request READ request WRITE setRequest NOTIFY requestChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // The volume asked for last, until the system has it, then the system's figure.
    Q_PROPERTY(int volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool darkMode READ darkMode NOTIFY darkModeChanged)
    // Maps with "name", "symbol" and "label", in grid order.
    Q_PROPERTY(QVariantList apps READ apps CONSTANT)
    // The newest rows of the log, newest first: maps with "id", "icon", "title", "detail" and
    // "time" (the time of day as the user's locale writes it).
    Q_PROPERTY(QVariantList recentRows READ recentRows NOTIFY recentRowsChanged)

public:
    static constexpr int shownRows = 8;

    explicit MacTasksModel(QObject *parent = nullptr);

    NaliaController *controller() const { return m_controller; }
    void setController(NaliaController *controller);
    QString request() const { return m_request; }
    void setRequest(const QString &request);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    int volume() const;
    bool darkMode() const;
    QVariantList apps() const;
    QVariantList recentRows() const;

    // Hands a non-empty request to the companion as if typed in the chat, and empties it.
    Q_INVOKABLE void runRequest();
    // Opens the web search of a non-empty query, and empties it.
    Q_INVOKABLE void search();
    // Asks for that volume; while one change is on its way only the newest waits behind it.
    Q_INVOKABLE void setVolume(int percent);
    Q_INVOKABLE void toggleDarkMode();
    Q_INVOKABLE void takeScreenshot();
    Q_INVOKABLE void openApp(const QString &name);

Q_SIGNALS:
    void controllerChanged();
    void requestChanged();
    void queryChanged();
    void volumeChanged();
    void darkModeChanged();
    void recentRowsChanged();

private:
    QCoro::Task<> applyVolumes();
    static QCoro::Task<> screenshotAndReport(QPointer<NaliaController> controller);
    static QCoro::Task<> openAndReport(QPointer<NaliaController> controller, QString name);

    QPointer<NaliaController> m_controller;
    QString m_request;
    QString m_query;
    std::optional<int> m_wantedVolume;
    bool m_volumeInFlight = false;
};
