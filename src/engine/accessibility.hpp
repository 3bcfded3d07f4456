#pragma once

#include "types.hpp"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pediachir {

// A named part of a picture that the crosshair can stand on ("l'épigastre"),
// drawn over the figure's outline, relative to its picture's object.
struct AimRegion {
    std::string label;
    std::vector<std::pair<float, float>> outline;
};

// A picture that is answered by pressing a place on it rather than an object
// of it: keyboard players aim a crosshair over it and hear its places, its
// zones that carry a label over its regions (aim_places.hpp).
struct AimArea {
    std::vector<AimRegion> regions;
    std::string marker;    // the template drawn as the crosshair
    std::string outside;   // said where the crosshair stands in no place ("hors de la silhouette"); empty when they cover it
    std::string edge;      // said when a step of the crosshair is stopped by the picture's edge
    std::string sound;     // the clip played at each step of the crosshair
    std::string role;      // what the page tells assistive technology it is ("image à viser")
    bool examined{true};   // the game looks at presses on it right now
};

// A check box: checked while an object named `mark` is shown, its state said
// after its name in the words of the scene's texts (", coché").
struct CheckBox {
    std::string mark;
    std::string checked;
    std::string unchecked;
};

// What a keyboard or screen-reader player needs of an object beyond its picture.
struct Accessible {
    // A verdict is a status said before every other one that comes with it.
    enum class Announce { Never, Status, Question, Verdict };

    std::string label;                  // what it is called; empty: its texts say it
    Announce announce{Announce::Never}; // spoken when it comes into view
    bool escape{false};                 // the Escape key presses it
    bool toolbar{false};                // a tool of the screen's edges: visited after the content
    std::optional<CheckBox> check_box;
    // A mark placed beside another object that says something of it (a check
    // box's correction: "à cocher"): its label is said with that object's name.
    ObjectId notes{no_object};
    std::optional<AimArea> aim;

    // What the page's mirror makes of it beyond its texts.
    int heading{0};            // its texts are a heading of this level (1: the screen's own)
    std::string opens;         // a screen or panel: said when it comes into view ("Informations ouvertes"), and the mirror holds only it
    bool list{false};          // the marks under it that note an object are the items of a list, its other texts the list's name
    bool reading{false};       // its picture is a drawing whose texts the mirror reads out (a summary sheet)
    std::string when_usable;   // said before its name when it becomes usable ("Question suivante disponible")
    // What its state is, by the sprite it shows ("LogoSon/SoundOn": "son activé"): said after its name.
    std::map<std::string, std::string> states;
};

} // namespace pediachir
