#pragma once

#include "core/Conversation.h"

#include <QList>
#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>
#include <optional>

// Writes the chat history (NaliaStore::saveConversations: the same atomic file, the same
// bytes) on a worker thread of its own, so that saving after every message costs the caller
// next to nothing however long the history grows. The controller owns one saver for the run.
//
//   saver.save(conversations); // returns at once
//   saver.flush();             // before quitting: returns once the last list is on disk
//
// Lists handed over while a write is under way are coalesced: only the newest one is written
// after it, so the file always ends up holding the last list given. Destroying the saver
// flushes it, so a save that is under way when the app quits completes.
class ConversationSaver {
public:
    ConversationSaver();
    ~ConversationSaver();
    ConversationSaver(const ConversationSaver &) = delete;
    ConversationSaver &operator=(const ConversationSaver &) = delete;

    // Queues `conversations` for writing and returns. Call from one thread (the main one).
    void save(QList<Conversation> conversations);
    // Waits until every list handed to save() has been written (or failed to be).
    void flush();

private:
    void writeUntilNothingWaits();

    QMutex m_mutex;
    std::optional<QList<Conversation>> m_waiting;
    bool m_writing = false;
    QWaitCondition m_idle;
    QThreadPool m_worker;
};
