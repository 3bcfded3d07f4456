#pragma once

#include "answer_key.hpp"
#include "etape.hpp"
#include "engine/references.hpp"
#include "engine/types.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace pediachir {

// The quiz's data under the controller's own field names, which the scene
// files set and the simulator's dump shows. It is plain and kept private by
// the quiz: the location questions reach it only through `LocationScreen`,
// checks and tests only read it.
struct QuizState {
    ComponentRef ScriptAudioDansUnAutreObjet;
    std::string Pathologie;
    std::vector<ObjectRef> boutons;
    ObjectRef ButtonQuiClignote;
    ColourSet theColor = ColourSet::all_zero();
    ObjectRef CibleObj;
    ObjectRef FemmeObj;  // the patient figure, under this scene's own field name
    ObjectRef Button1, Button2, Button3, Button4;
    ObjectRef ButtonAccueil;
    ObjectRef BouttonBravoObj, BouttonPerduObj;
    ObjectRef CroixCheckOkObj, CroixCheckHsObj;
    ObjectRef CroixCheckCaseAcocherAchoceObj;
    ObjectRef CadreQuestionRéponseObj;
    ObjectRef BoutonValiderObj;
    std::int32_t NbEssaieMax{2};
    std::int32_t NbEssaie{0};
    ObjectRef CestOuQuestionObj;
    // The two-stage location question's objects (zoom effect, enlarged view), by the sheet's form.
    ObjectRef CestOuEffetZoomObj, CestOuQuestionZoomObj;
    // The diagram location question's objects: the diagram and the magnifier (templates), the explanation panel.
    ObjectRef SchemaObj, LoupeObj, CadreTextCestOuObj;
    ObjectRef CestOuRéponseObj;
    ObjectRef CestQuoiQuestionObj, CestQuoiRéponseObj;
    ObjectRef QuelsSignesQuestionObj, QuelsSignesRéponseObj;
    ObjectRef QuelleSurveillanceQuestionObj, QuelleSurveillanceRéponseObj;
    ObjectRef RésumerObj;
    ObjectRef GyrophareObj;
    ObjectRef animFemme;  // the figure's animation controller, under this scene's own field name
    bool ActiveClickOnTag{false};
    BoxStates CaseAcocherChecked{};
    std::string TestOnClick;
    std::string TestOnClickName;
    std::string ResultName;
    pediachir::Etape Etape{pediachir::Etape::Aucune};
    ObjectRef TestOnClickObjet;
    ObjectRef VariableObjetToTreat;
    ObjectRef go;
    ObjectRef CadreQuestionRéponseObjText;
    bool AffichageResults{false};
    Position BoutonInfos;
    std::int32_t Score{0};
};

} // namespace pediachir
