#pragma once

#include <ostream>
#include <string_view>

namespace pediachir {

// The step of a condition's quiz. The dump and the trace show it under its
// text ("CestOuTerminée", "Continuer..."), the names the scenes' data use.
enum class Etape {
    Aucune,              // before the first question
    CestOu,
    CestOuHs,            // the first stage of a two-stage location question has failed
    CestOuZoom,          // the zoom stage of a two-stage location question
    CestOuTerminee,
    CestQuoi,
    QuelsSignes,
    QuelleSurveillance,
    Continuer,           // after the last validation, the home button shows the summary
    Accueil,             // the summary is shown
};

constexpr std::string_view text_of(Etape e) {
    switch (e) {
    case Etape::Aucune: return "";
    case Etape::CestOu: return "CestOu";
    case Etape::CestOuHs: return "CestOuHs";
    case Etape::CestOuZoom: return "CestOuZoom";
    case Etape::CestOuTerminee: return "CestOuTerminée";
    case Etape::CestQuoi: return "CestQuoi";
    case Etape::QuelsSignes: return "QuelsSignes";
    case Etape::QuelleSurveillance: return "QuelleSurveillance";
    case Etape::Continuer: return "Continuer...";
    case Etape::Accueil: return "Accueil";
    }
    return "";
}

constexpr bool is_check_box_step(Etape e) {
    return e == Etape::CestQuoi || e == Etape::QuelsSignes || e == Etape::QuelleSurveillance;
}

// While the location question is still open or awaits its result mark.
constexpr bool is_location_step(Etape e) { return e == Etape::CestOu || e == Etape::CestOuHs || e == Etape::CestOuZoom; }

inline std::ostream& operator<<(std::ostream& out, Etape e) { return out << '"' << text_of(e) << '"'; }

} // namespace pediachir
