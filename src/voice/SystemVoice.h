#pragma once

#include <QObject>

// The system voice (libespeak-ng); its full surface arrives with the speech chain.
class SystemVoice : public QObject {
    Q_OBJECT
public:
    bool isSpeaking() const;
};
