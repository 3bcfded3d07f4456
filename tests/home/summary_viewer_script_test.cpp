// scripts/accueil_resume_par_dessus.txt: the open summary takes the presses over the home screen.
#include "pathology/played_script.hpp"

namespace pediachir::testing {
namespace {

TEST(SummaryViewerScript, PressesOnTheOpenSummaryReachNothingBeneath) {
    const auto played = play_script("accueil_resume_par_dessus.txt", "Accueil", {{"Volume", 1}, {"AppendicectomieScore", 4}});
    EXPECT_EQ(played.count("Gyrophare"), 0) << played.trace;
    EXPECT_EQ((*played.object("CanvasResumer"))["shown"], false);
    EXPECT_EQ(played.dumps.back()["settings"]["Volume"], 1);
}

} // namespace
} // namespace pediachir::testing
