#pragma once

#include "home_conditions.hpp"
#include "engine/component.hpp"
#include "engine/scheduler.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pediachir {

class ComponentRegistry;
class ScriptAudioSource;
struct ComponentContext;

// The home screen's controller: a post-it coloured by score beside each
// condition that has a stored score, the summary viewer opened from a
// post-it, a loader per condition of the catalogue, and the key "i" for the
// reset scene.
class Script_SceneAccueil final : public ComponentBase<Script_SceneAccueil> {
public:
    explicit Script_SceneAccueil(const ComponentContext& context);

    std::string_view class_name() const override { return "Script_SceneAccueil"; }
    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;

    void PositionneScore(std::int32_t score, const std::string& name);
    void ResumerOnClick(const std::string& name);
    void RetourResumer();
    void Initialise();

    // The loader of the catalogue's row, bound in the scene under the row's
    // name ("loadSceneAppendicectomieAccueil"...): the click sound, then its scene.
    template <std::size_t Row>
    void LoadRow() { LoadCondition(Row); }
    // The same for a variant scene, bound under its own loader's name ("loadSceneAppendicectomieoldAccueil").
    template <std::size_t Row>
    void LoadVariant() { LoadScene((*variant_scenes_)[Row]); }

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
    void LoadScene(const std::string& scene);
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
    std::vector<std::int32_t> Scores;  // AppendicectomieScore … AdenoidectomieScore, in catalogue order
    std::shared_ptr<const std::vector<HomeCondition>> conditions_;
    std::shared_ptr<const std::vector<std::string>> variant_scenes_;
};

void register_home_scene(ComponentRegistry& registry);

} // namespace pediachir
