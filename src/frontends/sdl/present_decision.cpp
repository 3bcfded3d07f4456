/*
 * Compares each frame's fingerprint with the last one accepted; until one has been accepted, no
 * comparison matches.
 */
#include "present_decision.hpp"

namespace pediachir {

bool PresentDecision::present(DrawListFingerprint frame, WindowPicture window) {
    if (window == WindowPicture::Kept && shown_ == frame) return false;
    shown_ = frame;
    return true;
}

} // namespace pediachir
