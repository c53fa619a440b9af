// The mouth: the two lip-sync drivers (the loudness envelope of a clip at 60 Hz, the letters
// of the spoken word at 30 Hz), the frame chooser, the stall watchdog and the stuck guard.
#include "voice/SpeechManager.h"

#include "characters/CharacterArt.h"
#include "characters/CharacterStore.h"
#include "platform/AudioDecoding.h"
#include "platform/ClipPlayer.h"
#include "voice/SystemVoice.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

// One timer serves both drivers. Its timeout connection to this object is cut before the new one
// is made, since connections add up and both ticks would otherwise run. Resetting
// m_lastFrameChange gives the stuck guard a fresh second before it may act.
void SpeechManager::scheduleLipTimer(int intervalMs, Tick tick) {
    m_lipTimer.stop();
    m_lipTimer.disconnect(this);
    connect(&m_lipTimer, &QTimer::timeout, this, tick);
    m_lipTimer.start(intervalMs);
    m_lastFrameChange = LipSync::mediaTime();
}

void SpeechManager::startLipSyncLoop() {
    scheduleLipTimer(1000 / 30, &SpeechManager::updateVisemeTick);
}

bool SpeechManager::startEnvelopePlayback() {
    ClipPlayer *player = m_audioPlayer.get();
    if (m_testMute)
        player->setVolume(0.003f);
    // Zero tells the stall watchdog that a clip is playing, not the system voice.
    m_currentUtterance = 0;
    // A clip that is empty or never reaches 0.05 in its envelope would leave the mouth shut
    // throughout, so a made-up movement replaces it. The empty test comes first because
    // max_element has nothing to point at in an empty list.
    m_forceSynthetic =
        m_envelope.isEmpty() || *std::max_element(m_envelope.cbegin(), m_envelope.cend()) < 0.05f;
    m_phase = 0;
    setSpeaking(true);
    if (!player->play()) {
        setSpeaking(false);
        dropPlayer();
        return false;
    }
    scheduleLipTimer(1000 / 60, &SpeechManager::updateEnvelopeTick);
    scheduleStallWatchdog();
    return true;
}

// A clip whose output does not advance is replaced by the system voice; a system voice whose
// output does not advance is ended.
void SpeechManager::scheduleStallWatchdog() {
    // The guarded pointer turns null if the player is destroyed, so the later comparison touches
    // no dead object. Token, utterance number and text are copied now, so the timer can tell
    // whether the same speech is still running.
    const QPointer<ClipPlayer> player = m_audioPlayer.get();
    const int utterance = m_currentUtterance;
    QTimer::singleShot(
        int(m_timings.stallSeconds * 1000), this,
        [this, token = m_speechToken, player, utterance, text = m_lastCleaned] {
            if (token != m_speechToken || text.isEmpty())
                return;
            if (utterance != 0) {
                const ClipPlayer *voice = m_synthesizer->player();
                // A null player, meaning that synthesis has not delivered yet, counts as stalled
                // too.
                if (utterance != m_currentUtterance || (voice && voice->position() >= 0.05))
                    return;
                // The number is cleared before stop(), which emits didCancel before it returns, so
                // that signal concerns an utterance no longer current here.
                m_currentUtterance = 0;
                m_synthesizer->stop();
                stopLipSyncLoop(QStringLiteral("stall watchdog: system voice"));
                setVoiceStatus(QStringLiteral("System voice ") + systemVoiceName() +
                               QStringLiteral(" (audio output stalled)"));
                return;
            }
            if (!player || player != m_audioPlayer.get() || player->position() >= 0.05)
                return;
            dropPlayer();
            // The loop is stopped before the system voice starts; the other way round it would
            // switch off the speaking state of the replacement.
            stopLipSyncLoop(QStringLiteral("stall watchdog: clip"));
            setVoiceStatus(QStringLiteral("System voice ") + systemVoiceName() +
                           QStringLiteral(" (audio output stalled)"));
            speakWithSystemVoice(text, NaliaEmotion::confident);
        });
}

void SpeechManager::updateEnvelopeTick() {
    if (!m_audioPlayer || !m_isSpeaking)
        return;
    double target = LipSync::envelopeTarget(m_envelope, m_audioPlayer->position());
    if (m_forceSynthetic && m_audioPlayer->isPlaying())
        target = LipSync::syntheticOpenness(m_phase);
    // The mouth opens faster than it closes. From 0 towards 1 it goes 0.6, 0.84; from 1 towards 0
    // it goes 0.7, 0.49.
    const double openness =
        m_mouthOpenness + (target > m_mouthOpenness ? 0.6 : 0.3) * (target - m_mouthOpenness);
    m_phase += 0.12;
    // A slow wave varies the width, and an open mouth is narrower: the range is -0.10 to 0.60 when
    // shut and -0.30 to 0.40 when fully open.
    setMouth(openness, std::sin(m_phase * 1.7) * 0.35 + 0.25 - 0.2 * openness);
    updateMouthFrame(false);
}

void SpeechManager::updateVisemeTick() {
    if (!m_isSpeaking) {
        setMouth(0, 0);
        return;
    }
    m_phase += 0.36;
    LipSync::LetterShape shape{0.35, 0};
    if (!m_currentWordCharacters.isEmpty()) {
        // The remainder keeps an index left by a longer word in range: index 6 in a word of four
        // letters reads letter 2.
        shape = LipSync::letterShape(
            m_currentWordCharacters.at(m_charIndex % m_currentWordCharacters.size()));
        // The phase times ten grows by 3.6 a tick and the letter moves on when its whole part is
        // even, so about every second tick, in uneven steps.
        if (qint64(m_phase * 10) % 2 == 0)
            m_charIndex = (m_charIndex + 1) % m_currentWordCharacters.size();
    }
    const double raw = std::sin(m_phase * 2.3) * 0.22 + std::cos(m_phase * 3.7) * 0.14 + shape.open;
    // Part of the old value is kept to smooth the movement: a raw opening of 1 after 0.2 gives
    // 0.55 + 0.09 = 0.64. The clamp keeps the opening above zero while speaking.
    setMouth(0.55 * std::clamp(raw, 0.04, 1.0) + 0.45 * m_mouthOpenness,
             0.45 * shape.width + 0.55 * m_mouthWidthFactor);
    updateMouthFrame(shape.width < -0.3);
}

// The frame is set before the guard runs, because the guard looks up the drawing for m_mouthFrame.
void SpeechManager::updateMouthFrame(bool rounded) {
    const double now = LipSync::mediaTime();
    if (!m_frameChooser.update(m_isSpeaking, m_mouthOpenness, rounded, now))
        return;
    setMouthFrame(m_frameChooser.frame());
    stuckGuard(now);
}

// Judges movement by the drawing's base name, which depends on character, expression and frame
// together. A reset needs the same name for over a second while sound is playing.
void SpeechManager::stuckGuard(double now) {
    const QString id = m_characters.selectedID();
    FaceExpression expression = FaceExpression::neutral;
    if (const auto stored = m_characters.expression();
        stored && (m_characters.manualLock() ||
                   QDateTime::currentDateTimeUtc() < m_characters.expressionUntil()))
        expression = *stored;
    CharacterArt &art = CharacterArt::shared();
    const QString base = art.frameBase(id, art.talkingExpression(id, expression), m_mouthFrame);
    if (base != m_lastShownBase) {
        m_lastShownBase = base;
        m_lastFrameChange = now;
        return;
    }
    const bool sounding =
        (m_audioPlayer && m_audioPlayer->isPlaying()) || m_synthesizer->isSpeaking();
    if (!m_isSpeaking || !sounding || now - m_lastFrameChange <= 1.0)
        return;
    // Without a clip player, as with the system voice, the level test is skipped and the still
    // second alone decides.
    if (m_audioPlayer) {
        // The player's own volume is taken out of the level, so a quiet setting is not mistaken
        // for a pause: at volume 0.1 a reading of -50 becomes -30, which counts as audible. The
        // floor of 0.0001 keeps the logarithm finite at volume zero.
        const double power = m_audioPlayer->averagePower() -
                             20 * std::log10(std::max(double(m_audioPlayer->volume()), 0.0001));
        if (power > -32)
            m_lastAudibleAt = now;
        if (now - m_lastAudibleAt >= 0.4)
            return; // a pause in the voice: a still mouth is right
    }
    ++m_stuckResets;
    // Restarting the clock spaces resets more than a second apart. The synthetic flag set below
    // affects the envelope driver only.
    m_lastFrameChange = now;
    m_characters.unstick();
    m_forceSynthetic = true;
}

// Only a stop that interrupts speech is logged, and the last 20 causes are kept. A call while idle
// still closes the mouth and renews m_speechEndedAt.
void SpeechManager::stopLipSyncLoop(const QString &cause) {
    if (m_isSpeaking) {
        m_stopLog.append(cause);
        while (m_stopLog.size() > 20)
            m_stopLog.removeFirst();
    }
    m_lipTimer.stop();
    setSpeaking(false);
    m_speechEndedAt = LipSync::mediaTime();
    setMouth(0, 0);
    m_frameChooser.reset();
    setMouthFrame(0);
}

void SpeechManager::playerEnded(ClipPlayer *player, bool ok) {
    // A late signal from a player already replaced must not end the speech that followed it.
    if (player != m_audioPlayer.get())
        return;
    const double duration = player->duration();
    dropPlayer();
    stopLipSyncLoop(QStringLiteral("clip ended ok=") +
                    (ok ? QStringLiteral("true") : QStringLiteral("false")) +
                    QStringLiteral(" t=") + QString::asprintf("%.2f", duration));
}

QList<float> SpeechManager::envelope(const QByteArray &audio, int fps) {
    const auto clip = AudioDecoding::decode(audio);
    if (!clip || clip->pcm.isEmpty() || fps <= 0)
        return {};
    // The window in samples per envelope value: 24000 Hz at 60 per second gives 400. The minimum
    // of 1 keeps the loop advancing when fps exceeds the sample rate.
    const qint64 hop = std::max(clip->sampleRate / fps, 1);
    const qint64 frameBytes = qint64(clip->channels) * 2;
    const qint64 frames = clip->pcm.size() / frameBytes;
    QList<double> rms;
    for (qint64 first = 0; first < frames; first += hop) {
        const qint64 count = std::min(hop, frames - first);
        double squares = 0;
        for (qint64 frame = first; frame < first + count; ++frame) {
            // Only the first channel is read; the others are stepped over by frameBytes.
            const double sample =
                qFromLittleEndian<qint16>(clip->pcm.constData() + frame * frameBytes) / 32768.0;
            squares += sample * sample;
        }
        rms.append(std::sqrt(squares / double(count)));
    }
    QList<double> sorted = rms;
    std::sort(sorted.begin(), sorted.end());
    // Loudness is measured against the 95th percentile, not the peak, so one loud click does not
    // flatten the rest. With 100 windows that is index 94. The floor avoids dividing by zero in a
    // silent clip.
    const double p95 = std::max(sorted.at(qsizetype(double(sorted.size() - 1) * 0.95)), 0.0001);
    QList<float> values;
    values.reserve(rms.size());
    for (const double value : rms)
        values.append(float(std::clamp((value / p95 - 0.06) * 1.1, 0.0, 1.0)));
    return values;
}

void SpeechManager::setMouth(double openness, double widthFactor) {
    if (m_mouthOpenness != openness) {
        m_mouthOpenness = openness;
        Q_EMIT mouthOpennessChanged();
    }
    if (m_mouthWidthFactor != widthFactor) {
        m_mouthWidthFactor = widthFactor;
        Q_EMIT mouthWidthFactorChanged();
    }
}

void SpeechManager::setMouthFrame(int frame) {
    if (m_mouthFrame == frame)
        return;
    m_mouthFrame = frame;
    Q_EMIT mouthFrameChanged();
}
