#pragma once

#include "automation/NaliaNote.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MainWindowModel;
class NaliaController;

// The sidebar column: the feature tiles with their live subtitles, the quick note, and the
// refresh of the desktop's figures and the playing track each time the column comes into view.
// The music card and the reminders bind to the controller's services directly.
class ArcadeSidebar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the sidebar")

    // One map per tile, in grid order: key, symbol, title, subtitle, color1, color2.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
    Q_PROPERTY(QString newNote READ newNote WRITE setNewNote NOTIFY newNoteChanged)

public:
    ArcadeSidebar(NaliaController &controller, MainWindowModel &frame, QObject *parent = nullptr);

    QVariantList tiles() const;
    QString newNote() const { return m_newNote; }
    void setNewNote(const QString &text);

    // A tile, by its key; plays its sound, then acts.
    Q_INVOKABLE void activate(const QString &key);
    // The column came into view.
    Q_INVOKABLE void appeared();
    // Reads what the desktop's music player plays.
    Q_INVOKABLE void refreshMusic();
    // Keeps the typed note in the companion's notes and copies it to the notes folder; the
    // toast tells how that went. Blank text is left in the field.
    Q_INVOKABLE void saveNote();

Q_SIGNALS:
    void tilesChanged();
    void newNoteChanged();

private:
    static QCoro::Task<> exportNote(QPointer<NaliaController> controller, NaliaNote note);

    NaliaController &m_controller;
    MainWindowModel &m_frame;
    QString m_newNote;
};
