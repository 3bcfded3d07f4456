#pragma once

#include "engine/component.hpp"

#include <string>

namespace pediachir {

// The scene's sound player: the nine sound effects, played as one-shots on
// the audio source of its own object, and the mute switch (tag "Son"),
// persisted under "Volume" (1 = sound on, anything else = muted).
class ScriptAudioSource final : public ComponentBase<ScriptAudioSource> {
public:
    std::string_view class_name() const override { return "ScriptAudioSource"; }
    void fields(FieldVisitor& v) override;
    void wake() override;
    void update() override;

    void StartVolume(std::int32_t vol);
    void VolumeChange();

    void PlayDebutSceneSon() { Play(DebutSceneSon, "PlayDebutSceneSon"); }
    void PlayClickBoutonSon() { Play(ClickBoutonSon, "PlayClickBoutonSon"); }
    void PlayBravoSon() { Play(BravoSon, "PlayBravoSon"); }
    void PlayPerduSon() { Play(PerduSon, "PlayPerduSon"); }
    void PlayCocherCaseSon() { Play(CocherCaseSon, "PlayCocherCaseSon"); }
    void PlayDecocherCaseSon() { Play(DecocherCaseSon, "PlayDecocherCaseSon"); }
    void PlayZoomSon() { Play(ZoomSon, "PlayZoomSon"); }
    void PlayGyrophareSon() { Play(GyrophareSon, "PlayGyrophareSon"); }
    void PlayFrequenceCardiaqueSon() { Play(FrequenceCardiaqueSon, "PlayFrequenceCardiaqueSon"); }

    ObjectRef audioSource;
    std::string DebutSceneSon, ClickBoutonSon, BravoSon, PerduSon, CocherCaseSon, DecocherCaseSon, ZoomSon,
        FrequenceCardiaqueSon, GyrophareSon;
    std::int32_t Volume{0};
    ObjectRef SoundImageObj;
    ObjectRef SpriteDisplay;
    std::string SpriteImg;
    std::string TestOnClick;

private:
    void Play(const std::string& clip, std::string_view operation);
    void ShowIcon();
};

void register_sound_player(class ComponentRegistry& registry);

} // namespace pediachir
