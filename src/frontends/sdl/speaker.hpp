#pragma once

#include <string>

namespace pediachir {

// A voice that reads the game's announcements aloud. A new text cuts the one
// being said, as a screen reader does when the focus moves on.
class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void say(const std::string& text) = 0;
};

} // namespace pediachir
