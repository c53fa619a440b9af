/*
 * Gathers one frame's scene from the host's inputs, the settings and the selected character. build
 * first settles whether the character's colours replace the settings' theme, which also bears on
 * the sparkles, and then asks resolvedArt for the picture, which tries its sources in order and
 * may find none. The builder holds only references, so the objects passed to it must outlive it.
 * Pointer offset, pulse, cross-fade and particles are left at the scene's defaults.
 */
#include "characters/StageSceneBuilder.h"

#include "characters/CharacterArt.h"
#include "characters/CharacterStore.h"
#include "characters/NaliaArt.h"
#include "characters/NaliaCharacter.h"
#include "characters/PhotoCache.h"
#include "characters/StageEffects.h"
#include "core/ColorHex.h"
#include "core/NaliaSettings.h"
#include "core/UserDefaults.h"

namespace {

const QString defaultCharacterID = QStringLiteral("nalia");
const QString legacyDefaultID = QStringLiteral("c1");
// The art set whose legacy wide frames are Bella's wide stage.
const QString legacyArtPrefix = QStringLiteral("nalia");

} // namespace

StageSceneBuilder StageSceneBuilder::app() {
    return StageSceneBuilder(NaliaSettings::shared(), CharacterStore::shared(),
                             CharacterArt::shared(), NaliaArt::shared(), PhotoCache::shared());
}

StageSceneBuilder::StageSceneBuilder(const NaliaSettings &settings, const CharacterStore &store,
                                     CharacterArt &art, const NaliaArt &legacy, PhotoCache &photos)
    : m_settings(settings)
    , m_store(store)
    , m_art(art)
    , m_legacy(legacy)
    , m_photos(photos) {
}

bool StageSceneBuilder::usesCharacterTheme() const {
    // The arcade colours are asked first, so they win even for the default character, which the
    // next check would turn away.
    if (UserDefaults::arcadeColours())
        return true;
    if (m_store.selectedID() == defaultCharacterID)
        return false;
    return UserDefaults::characterColours();
}

std::optional<ArtFrame> StageSceneBuilder::resolvedArt(NaliaEmotion emotion, int mouthFrame,
                                                       bool wide, const QDateTime &now) const {
    const NaliaCharacter &character = NaliaCharacter::byID(m_store.selectedID());
    // Compared by art prefix rather than by ID, so any character with this prefix gets the wide
    // frames. Without wide frames the close ones stand in, still under the identity "bella-wide".
    if (wide && character.artPrefix == legacyArtPrefix) {
        const QList<QImage> &frames =
            m_legacy.wide().isEmpty() ? m_legacy.close() : m_legacy.wide();
        // The list must not be empty here, as the upper bound would fall to -1, below the lower
        // one. With 3 frames, mouth frame 3 shows the last, index 2.
        if (!frames.isEmpty())
            return ArtFrame{frames.at(std::clamp<qsizetype>(mouthFrame, 0, frames.size() - 1)),
                            QStringLiteral("bella-wide")};
    }
    if (auto frame = m_art.frame(m_store.selectedID(), m_store.displayed(emotion, now), mouthFrame))
        return frame;
    const QImage fallback = m_legacy.frame(mouthFrame, wide);
    if (fallback.isNull())
        return std::nullopt;
    return ArtFrame{fallback, QStringLiteral("fallback")};
}

StageScene StageSceneBuilder::build(const StageInputs &inputs, QSize stagePixels, bool clockRuns,
                                    const QDateTime &now) const {
    const NaliaSettingsData &data = m_settings.data();
    const bool characterTheme = usesCharacterTheme();
    const NaliaCharacter &character = NaliaCharacter::byID(m_store.selectedID());
    const bool wide = inputs.stageMode == CameraStageMode::wideStage;
    const QString selected = m_store.selectedID();

    StageScene scene;
    scene.background.theme = characterTheme ? BackgroundTheme::customGradient : data.theme;
    scene.background.c1 = colorFromHex(characterTheme ? character.color1 : data.color1);
    scene.background.c2 = colorFromHex(characterTheme ? character.color2 : data.color2);
    // The photo is fetched only when it is the theme in force, so a character theme skips it even
    // if the settings choose a photo.
    if (scene.background.theme == BackgroundTheme::photo)
        scene.background.photo = m_photos.image(data.photoPath, stagePixels);
    scene.background.animated = data.animatedBackground;
    scene.liveState = inputs.liveState;
    scene.mood = inputs.liveState == LiveState::listening ? StageEffects::listeningBlue
                                                          : m_settings.accent(inputs.emotion);
    scene.level = inputs.level;
    scene.aura = data.aura;
    // A character theme turns the sparkles on even when the setting is off, but only while the
    // clock runs; a still stage follows the setting alone.
    scene.sparkles = data.sparkles || (characterTheme && clockRuns);
    scene.glints = data.glints && (selected == legacyDefaultID || selected == defaultCharacterID);
    scene.isLight = m_settings.isLight();
    scene.compact = inputs.compact;
    scene.characterScale = data.characterScale;
    scene.characterX = data.characterX;
    scene.characterY = data.characterY;
    // Only the two ends are set here; a glide's values in between are not made by build.
    scene.wideAmount = wide ? 1 : 0;
    scene.portrait = resolvedArt(inputs.emotion, inputs.mouthFrame, wide, now);
    return scene;
}
