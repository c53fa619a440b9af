#include "core/ConversationSaver.h"

#include "core/NaliaStore.h"

#include <QMutexLocker>

ConversationSaver::ConversationSaver() {
    m_worker.setMaxThreadCount(1);
}

ConversationSaver::~ConversationSaver() {
    flush();
}

void ConversationSaver::save(QList<Conversation> conversations) {
    QMutexLocker lock(&m_mutex);
    m_waiting = std::move(conversations);
    if (m_writing)
        return;
    m_writing = true;
    m_worker.start([this] { writeUntilNothingWaits(); });
}

void ConversationSaver::flush() {
    QMutexLocker lock(&m_mutex);
    while (m_writing)
        m_idle.wait(&m_mutex);
}

void ConversationSaver::writeUntilNothingWaits() {
    QMutexLocker lock(&m_mutex);
    while (m_waiting) {
        const QList<Conversation> conversations = std::move(*m_waiting);
        m_waiting.reset();
        lock.unlock();
        NaliaStore::saveConversations(conversations);
        lock.relock();
    }
    m_writing = false;
    m_idle.wakeAll();
}
