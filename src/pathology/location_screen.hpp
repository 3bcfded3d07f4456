#pragma once

#include "etape.hpp"
#include "verdict.hpp"
#include "engine/types.hpp"

#include <string>

namespace pediachir {

class Scheduler;
struct PathologySheet;

// The location question's own objects, as its strategy names them.
enum class LocationPart {
    Question,     // the figure's question object, whose zones take the presses
    ZoomQuestion, // the enlarged view of a two-stage question
    ZoomEffect,   // the effect shown on the way to the enlarged view
    Answer,       // the location answer
    Explanation,  // the explanation panel of the diagram form
    Diagram,      // the diagram (a copy of its template, under the template's name plus "(Clone)")
    Magnifier,    // the magnifier of the diagram form (a copy likewise)
};

// What a location question's result is called while it is being given: a
// first stage passed, the question won or lost.
enum class LocationResult { None, Passed, Won, Lost };

// How a wrong location press is logged: each one, only the one that reaches
// the limit, or none (the press's "Hit Collider" line says it all).
enum class TryLog { EveryTry, AtTheLimit, Silent };

// Whether the location step ends when its result mark is placed, or stays
// until the next step button opens the next question.
enum class AfterClose { StepEnds, StepStays };

// What a location question may do on the quiz: show and hide its own parts,
// the question frame, the badge and the sounds, count the tries, and give its
// verdict. The quiz does everything else of the result (its name in the
// dump, the answer report, the mark beside the step button, the score and the
// next step button), so a strategy never sees the quiz's data.
class LocationScreen {
public:
    virtual ~LocationScreen() = default;

    // The strategies' timed sequences belong to the quiz: they end with its scene.
    [[nodiscard]] virtual Scheduler& scheduler() const = 0;
    [[nodiscard]] virtual ObjectId owner_id() const = 0;
    [[nodiscard]] virtual std::string sequence_label() const = 0;

    [[nodiscard]] virtual const PathologySheet& sheet() const = 0;
    [[nodiscard]] virtual Etape step() const = 0;
    virtual void SetStep(Etape step) = 0;

    // --- What is shown --------------------------------------------------
    virtual void Show(LocationPart part) = 0;
    // A copy already gone is passed over.
    virtual void Hide(LocationPart part) = 0;
    virtual void Animate(const std::string& parameter, bool value) = 0;
    // False when the figure is already gone.
    virtual bool RemoveFigure() = 0;
    // After a missed location: the right zones ringed on the figure, which
    // stays until the definition question opens, and the answer card and the
    // explanation moved beside the figure so that all of them can be seen.
    virtual void ShowRightPlace() = 0;
    // After a missed location whose answer is shown on an enlarged view or a
    // diagram: the names of its right places said, as a status.
    virtual void SayRightPlace() = 0;
    // The question frame "CadreQuestionRéponse": whether one is shown, its
    // removal (nothing when it is already gone), and a new one with a text
    // that later frames keep until they are given theirs.
    [[nodiscard]] virtual bool FrameShown() const = 0;
    virtual void RemoveFrame() = 0;
    virtual void PlaceFrame(const std::string& text, Position at) = 0;
    // A new frame whose text is written on it alone.
    virtual void PlaceFrameWithOwnText(const std::string& text, Position at) = 0;
    // A "BouttonBravo" or "BouttonPerdu" badge at its template's place.
    virtual void PlaceBadge(Verdict v) = 0;
    virtual void RemoveBadge(Verdict v) = 0;
    virtual void PlayVerdictSound(Verdict v) = 0;
    virtual void PlayZoomSound() = 0;
    // A line that follows the play (the game's debug level).
    virtual void Log(const std::string& line) = 0;

    // --- Presses and tries ----------------------------------------------
    virtual void ExaminePresses() = 0;
    virtual void IgnorePresses() = 0;
    // Counts a wrong press; true when it reaches the sheet's limit.
    virtual bool CountWrongTry(TryLog log) = 0;
    virtual void ResetTries() = 0;

    // --- The result -----------------------------------------------------
    // The result mark will go beside the location step's button.
    virtual void AimResultMark() = 0;
    // Whether the location question is decided: no second result is given.
    [[nodiscard]] virtual bool Decided() const = 0;
    virtual void SetDecided() = 0;
    [[nodiscard]] virtual LocationResult Result() const = 0;
    virtual void NameResult(LocationResult result) = 0;
    // The verdict, once the strategy has started its feedback: the quiz
    // reports the answer and, after the advancement delay, places the mark,
    // closes the step button and enables the next one.
    virtual void Conclude(Verdict v, AfterClose after) = 0;
};

} // namespace pediachir
