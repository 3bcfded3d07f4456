// Plays that once left a learner stuck or the screen littered, in the simulator.
#include "pathology/pathology_sheet.hpp"
#include "played_script.hpp"

namespace pediachir::testing {
namespace {

// Two right presses on the location question, the second on the feedback frame's watch.
TEST(FaultScripts, LocationAnsweredTwiceStillOpensTheWholeDefinitionQuestion) {
    const auto played = play_script("hernie_inguinale_localisation_deux_fois.txt", "HernieinguinaleAccueil");
    const auto& quiz = played.fields("Script_Scene");
    EXPECT_EQ(quiz["Etape"], "CestQuoi");
    ASSERT_NE(played.object("CestQuoiQuestion"), nullptr);
    EXPECT_EQ((*played.object("CestQuoiQuestion"))["shown"], true);
    ASSERT_EQ(played.count("CadreQuestionRéponse"), 1) << played.trace;
    EXPECT_EQ((*played.object("CadreQuestionRéponseText"))["text"], "Sélectionner la ou les bonne(s) définition(s) puis valider");
    EXPECT_EQ(played.count("Femme"), 0);
    EXPECT_EQ((*played.object("CestOuQuestion"))["shown"], false);
}

// Button2 pressed the moment it is usable, while the location badge still has a second to go.
TEST(FaultScripts, NoBadgeOutlivesItsAnswerWhenTheNextQuestionOpensEarly) {
    const auto played = play_script("adenoidectomie_bouton2_aussitot.txt", "AdenoidectomieAccueil");
    EXPECT_EQ(played.fields("Script_Scene")["Etape"], "CestQuoi");
    EXPECT_EQ(played.count("BouttonBravo"), 0) << played.trace;
    EXPECT_EQ(played.fields("Script_Scene")["Score"], 1);
}

// The press that closes the information panel lands on the panel, not on the body beneath.
TEST(FaultScripts, ClosingTheInformationPanelAnswersNothingUnderIt) {
    const auto played = play_script("appendicectomie_information_sur_le_corps.txt", "Accueil");
    const auto& quiz = played.fields("Script_Scene");
    EXPECT_EQ(quiz["Etape"], "CestOu");
    EXPECT_EQ(quiz["AffichageResults"], false) << played.trace;
    EXPECT_EQ(played.count("BouttonBravo"), 0);
    EXPECT_EQ((*played.object("InformationMenu"))["shown"], false);
}

} // namespace
} // namespace pediachir::testing
