#pragma once

#include "home_conditions.hpp"
#include "engine/component.hpp"
#include "engine/scheduler.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pediachir {

class ComponentRegistry;
class ScriptAudioSource;
struct ComponentContext;

// The home screen's controller: a button per condition found, laid out in
// as many columns as they need, a post-it coloured by score beside each
// condition that has a stored score, the summary viewer opened from a
// post-it, and the key "i", which asks before it opens the reset scene.
class Script_SceneAccueil final : public ComponentBase<Script_SceneAccueil> {
public:
    Script_SceneAccueil(std::shared_ptr<const std::vector<HomeCondition>> conditions,
                        std::shared_ptr<const std::vector<HomeVariant>> variants);

    std::string_view class_name() const override { return "Script_SceneAccueil"; }
    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;

    void PositionneScore(std::int32_t score, const std::string& name);
    void ResumerOnClick(const std::string& name);
    void RetourResumer();
    // The key "i": asks whether every score is to be erased (« Oui » calls
    // Initialise, « Non » AnnulerInitialise), so that a stray key loses nothing.
    void DemanderInitialise();
    void AnnulerInitialise();
    void Initialise();
    // The click sound, then the scene: what every condition's button calls.
    void LoadScene(const std::string& scene);

    ComponentRef ScriptAudioDansUnAutreObjet;
    ObjectRef InformationAnimObj;
    ObjectRef LogoFullSreenObj;
    std::array<ObjectRef, 5> ScoreObj;  // Score0Obj … Score4Obj
    ObjectRef CanvasResumerObj;
    ObjectRef CanvasResumerImageObj;
    ObjectRef CanvasResumerTitreObj;
    ObjectRef GyrophareObj;
    ObjectRef TextSimpleObj;
    // What the buttons are made from and where they go: a template for a
    // condition's button and one for a variant's control beside it, the
    // column's area (its top-centre and size), the panel behind and the
    // subtitle that says when a sheet does not read.
    ObjectRef BoutonPathologieObj;
    ObjectRef BoutonVarianteObj;
    ObjectRef ColonneObj;
    ObjectRef PanneauObj;
    ObjectRef SousTitreObj;
    ObjectRef ConfirmationObj;  // the question asked before the scores are erased
    float EcartEntreLesBoutons{2};
    float EcartEntreLesColonnes{20};
    float PasDesLignesAuMoins{0};

private:
    Sequence InfoPostItResumer();
    void PlaceButtons();
    void SayBrokenSheets();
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
    std::vector<std::int32_t> Scores;  // AppendicectomieScore … , in the order of the buttons
    std::shared_ptr<const std::vector<HomeCondition>> conditions_;
    std::shared_ptr<const std::vector<HomeVariant>> variants_;
    Position hint_position_;
    float row_pitch_{0};  // 0 until the buttons are placed: press areas as their templates give them
};

// The home controller, with the operation each condition's button calls
// under the name its sheet gives ("loadSceneAppendicectomieAccueil"...).
void register_home_scene(ComponentRegistry& registry, std::shared_ptr<const FoundConditions> found);

} // namespace pediachir
