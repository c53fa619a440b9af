#pragma once

#include "controller/ControllerViewModel.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class TaskLogModel;
Q_MOC_INCLUDE("panels/TaskLogModel.h")

// What the desktop command center shows and does: a request for the companion, the output
// volume and the light or dark look, a screenshot, the eight applications, a web search, and
// the newest rows of the task log. One lives as long as the panel shows.
class MacTasksModel : public ControllerViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString request READ request WRITE setRequest NOTIFY requestChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // The volume asked for last, until the system has it, then the system's figure.
    Q_PROPERTY(int volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool darkMode READ darkMode NOTIFY darkModeChanged)
    // Maps with "name", "symbol" and "label", in grid order.
    Q_PROPERTY(QVariantList apps READ apps CONSTANT)
    // The newest rows of the log, newest first.
    Q_PROPERTY(TaskLogModel *recentRows READ recentRows CONSTANT)

public:
    static constexpr int shownRows = 8;

    explicit MacTasksModel(QObject *parent = nullptr);

    QString request() const { return m_request; }
    void setRequest(const QString &request);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    int volume() const;
    bool darkMode() const;
    QVariantList apps() const;
    TaskLogModel *recentRows() const { return m_recentRows; }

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
    void requestChanged();
    void queryChanged();
    void volumeChanged();
    void darkModeChanged();

private:
    void bind(NaliaController &controller) override;
    void showRecent();
    QCoro::Task<> applyVolumes();
    static QCoro::Task<> screenshotAndReport(QPointer<NaliaController> controller);
    static QCoro::Task<> openAndReport(QPointer<NaliaController> controller, QString name);

    TaskLogModel *m_recentRows;
    QString m_request;
    QString m_query;
    std::optional<int> m_wantedVolume;
    bool m_volumeInFlight = false;
};
