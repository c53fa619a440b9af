#pragma once

#include "characters/ArtFrame.h"
#include "characters/StageScene.h"
#include "core/CameraStageMode.h"
#include "core/LiveState.h"
#include "core/NaliaEmotion.h"

#include <QDateTime>
#include <QSize>
#include <optional>

class CharacterArt;
class CharacterStore;
class NaliaArt;
class NaliaSettings;
class PhotoCache;

// What the host of a stage hands it: the conversation's state, as plain values.
struct StageInputs {
    NaliaEmotion emotion = NaliaEmotion::confident;
    LiveState liveState = LiveState::idle;
    double level = 0;   // microphone level while listening, mouth openness while speaking
    int mouthFrame = 0; // 0 to 3
    CameraStageMode stageMode = CameraStageMode::closeup;
    bool compact = false;
};

// Turns the host's inputs, the settings, the user defaults and the selected character into
// the scene the renderer draws: which colours the stage takes, which picture stands on it.
class StageSceneBuilder {
public:
    // The stage of the program: the shared settings, character store and art.
    static StageSceneBuilder app();

    StageSceneBuilder(const NaliaSettings &settings, const CharacterStore &store, CharacterArt &art,
                      const NaliaArt &legacy, PhotoCache &photos);

    // `stagePixels` is the stage's size in device pixels (the photo is decoded to cover it);
    // `clockRuns` tells whether the stage animates (the character's sparkles need it).
    StageScene build(const StageInputs &inputs, QSize stagePixels, bool clockRuns,
                     const QDateTime &now) const;

    // Whether the stage takes the selected character's colours rather than the settings'
    // theme: always while the arcade colours are on; then for characters other than the
    // default one while the character colours are on.
    bool usesCharacterTheme() const;

    // The picture to draw and its identity: Bella's legacy wide frames on the wide stage, else
    // the character's art, else the legacy frames ("fallback"); none when nothing loads.
    std::optional<ArtFrame> resolvedArt(NaliaEmotion emotion, int mouthFrame, bool wide,
                                        const QDateTime &now) const;

private:
    const NaliaSettings &m_settings;
    const CharacterStore &m_store;
    CharacterArt &m_art;
    const NaliaArt &m_legacy;
    PhotoCache &m_photos;
};
