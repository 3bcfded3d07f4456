/*
 * Plays sound clips through the audio source of the component's own object and switches them
 * between full volume and silence. On wake the stored setting goes through StartVolume, which
 * records the source that Play later looks up, sets the icon and plays the opening sound. A toggle
 * then carries the new state to the source, the platform, the store and the icon, so these have to
 * change together.
 */
#include "script_audio_source.hpp"

#include "engine/component_registry.hpp"
#include "engine/game.hpp"
#include "engine/not_found.hpp"

namespace pediachir {

namespace {
constexpr const char* sound_on = "LogoSon/SoundOn";
constexpr const char* sound_off = "LogoSon/SoundOff";
constexpr Size icon_size{80, 80};
} // namespace

void ScriptAudioSource::fields(FieldVisitor& v) {
    v.field("audioSource", Access::Runtime, RefKind::AudioSource, audioSource);
    v.field("DebutSceneSon", Access::Scene, DebutSceneSon);
    v.field("ClickBoutonSon", Access::Scene, ClickBoutonSon);
    v.field("BravoSon", Access::Scene, BravoSon);
    v.field("PerduSon", Access::Scene, PerduSon);
    v.field("CocherCaseSon", Access::Scene, CocherCaseSon);
    v.field("DecocherCaseSon", Access::Scene, DecocherCaseSon);
    v.field("ZoomSon", Access::Scene, ZoomSon);
    v.field("FrequenceCardiaqueSon", Access::Scene, FrequenceCardiaqueSon);
    v.field("GyrophareSon", Access::Scene, GyrophareSon);
    v.field("Volume", Access::Scene, Volume);
    v.field("SoundImageObj", Access::Scene, RefKind::SpriteDisplay, SoundImageObj);
    v.field("SpriteDisplay", Access::Runtime, RefKind::SpriteDisplay, SpriteDisplay);
    v.field("SpriteImg", Access::Runtime, SpriteImg);
    v.field("TestOnClick", Access::Scene, TestOnClick);
}

void ScriptAudioSource::wake() {
    // The stored setting replaces whatever value the field held before.
    Volume = game().settings().get("Volume");
    StartVolume(Volume);
}

void ScriptAudioSource::StartVolume(std::int32_t vol) {
    try {
        // Chosen before the audio source is checked, so that ShowIcon has the right sprite even
        // when the check throws. Only 1 means on: a stored 0 or 2 gives the off icon and volume 0.
        SpriteImg = vol == 1 ? sound_on : sound_off;
        SceneObject& self = object();
        require(self.audio_source ? &*self.audio_source : nullptr, "pas de source audio sur « " + self.name + " »");
        audioSource = {self.id()};
        self.audio_source->volume = vol == 1 ? 1.f : 0.f;
        game().platform().set_sound_volume(self.audio_source->volume);
    } catch (const NotFound&) {
        // Without an audio source the icon still shows the stored state.
    }
    // The icon comes before the sound because Play throws NotFound when there is no audio source.
    ShowIcon();
    PlayDebutSceneSon();
}

void ScriptAudioSource::update() {
    if (!game().input().pointer_went_down) return;
    auto hit = game().pick_pointer();
    if (!hit) return;
    // Keeps the tag of the last object hit, whatever it is; a press that hits nothing leaves the
    // old tag.
    TestOnClick = hit->tag;
    if (TestOnClick == "Son") VolumeChange();
}

void ScriptAudioSource::VolumeChange() {
    SettingsStore& store = game().settings();
    SceneObject* source = game().scene().get(audioSource);
    // The direction comes from the store, not from the Volume field: a stored 1 becomes 0 with the
    // off icon, and any other value becomes 1. Without an audio source the setting and the icon
    // still change.
    const bool mute = store.get("Volume") == 1;
    if (source && source->audio_source) {
        source->audio_source->volume = mute ? 0.f : 1.f;
        game().platform().set_sound_volume(source->audio_source->volume);
    }
    store.set("Volume", mute ? 0 : 1);
    SpriteImg = mute ? sound_off : sound_on;
    ShowIcon();
}

void ScriptAudioSource::ShowIcon() {
    SceneObject& icon = require(game().scene().get(SoundImageObj), "icône du son absente");
    if (!icon.sprite) throw NotFound("l'icône du son n'a pas d'affichage de sprite");
    SpriteDisplay = SoundImageObj;
    icon.sprite->sprite = SpriteImg;
    icon.sprite->size = icon_size;
}

// The source's volume is read at each call, so a muted clip still goes to the platform, with
// volume 0.
void ScriptAudioSource::Play(const std::string& clip, std::string_view operation) {
    SceneObject& source = require(game().scene().get(audioSource), "source audio absente");
    if (!source.audio_source) throw NotFound("source audio absente");
    game().platform().play_sound(clip, source.audio_source->volume, operation);
}

void register_sound_player(ComponentRegistry& registry) {
    using S = ScriptAudioSource;
    registry.add<S>("ScriptAudioSource")
        .op("PlayDebutSceneSon", &S::PlayDebutSceneSon)
        .op("PlayClickBoutonSon", &S::PlayClickBoutonSon)
        .op("PlayBravoSon", &S::PlayBravoSon)
        .op("PlayPerduSon", &S::PlayPerduSon)
        .op("PlayCocherCaseSon", &S::PlayCocherCaseSon)
        .op("PlayDecocherCaseSon", &S::PlayDecocherCaseSon)
        .op("PlayZoomSon", &S::PlayZoomSon)
        .op("PlayGyrophareSon", &S::PlayGyrophareSon)
        .op("PlayFrequenceCardiaqueSon", &S::PlayFrequenceCardiaqueSon)
        .op("VolumeChange", &S::VolumeChange);
}

} // namespace pediachir
