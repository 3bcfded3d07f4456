#pragma once

#include "platform/component.hpp"
#include "platform/scheduler.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace pediachir {

class ComponentRegistry;
class ScriptAudioSource;

// The home screen's controller: a post-it coloured by score beside each
// condition that has a stored score, the summary viewer opened from a
// post-it, the seven condition loaders, and the key "i" for the reset scene.
class Script_SceneAccueil final : public ComponentBase<Script_SceneAccueil> {
public:
    std::string_view class_name() const override { return "Script_SceneAccueil"; }
    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;

    void PositionneScore(std::int32_t score, const std::string& name);
    void ResumerOnClick(const std::string& name);
    void RetourResumer();
    void Initialise();

    void loadSceneAppendicectomieAccueil() { LoadCondition(0); }
    void loadSceneHernieinguinaleAccueil() { LoadCondition(1); }
    void loadSceneInvaginationIntestinaleAccueil() { LoadCondition(2); }
    void loadSceneOcclusionIntestinaleAccueil() { LoadCondition(3); }
    void loadSceneStenoseDuPylore() { LoadCondition(4); }
    void loadSceneAmygdalectomie() { LoadCondition(5); }
    void loadSceneAdenoidectomie() { LoadCondition(6); }

    ComponentRef ScriptAudioDansUnAutreObjet;
    ObjectRef InformationAnimObj;
    ObjectRef LogoFullSreenObj;
    std::array<ObjectRef, 5> ScoreObj;  // Score0Obj … Score4Obj
    ObjectRef CanvasResumerObj;
    ObjectRef CanvasResumerImageObj;
    ObjectRef CanvasResumerTitreObj;
    ObjectRef GyrophareObj;
    ObjectRef TextSimpleObj;

private:
    Sequence InfoPostItResumer();
    void LoadCondition(std::size_t row);
    ScriptAudioSource& Son() const;
    // Copies a template at a position, keeps the copy in `go` and names it.
    SceneObject& PlaceCopy(ObjectRef tmpl, Position at, const std::string& name, const char* what);

    ObjectRef CanvasResumerTitreObjText;
    ObjectRef go;
    std::string ScoreName;
    Position BoutonInfos;
    ObjectRef SpriteDisplay;
    std::string SpriteImg;
    std::string TestOnClick;
    std::string TestOnClickName;
    std::array<std::int32_t, 7> Scores{};  // AppendicectomieScore … AdenoidectomieScore, in table order
};

void register_home_scene(ComponentRegistry& registry);

} // namespace pediachir
