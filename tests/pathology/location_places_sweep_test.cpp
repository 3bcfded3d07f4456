// A blind learner walks the crosshair over every location picture in steps
// of the arrows and hears a place at each stop: each place heard must be
// judged one way only, the right answer must be a place of its own, and the
// babies and the close views have places of their own. What is judged comes
// from the press's own pick and the sheet's right zone, never from a list
// copied here.
#include "frontends/headless/simulator.hpp"
#include "pathology/pathology_sheet.hpp"
#include "engine/script.hpp"
#include "support/test_game.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pediachir::testing {
namespace {

using nlohmann::json;

// A stop of the walk: what was last said of the crosshair, and whether a press there is right.
struct Stop {
    std::string place;
    bool right{};
};

std::vector<std::string> sheet_names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(game_assets() / "pathologies"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    return names;
}

// A scene of the game played headless by keys, with what it says.
class SweptScene {
public:
    explicit SweptScene(const PathologySheet& sheet) : sheet_(sheet), sim_(options(), trace_) {
        EXPECT_FALSE(sim_.start(sheet.scene).has_value());
    }

    // Plays script lines; what was said meanwhile.
    std::vector<std::string> play(const std::string& script) {
        std::istringstream lines(script);
        sim_.play(parse_script(lines));
        std::vector<std::string> texts;
        std::istringstream in(trace_.str().substr(read_));
        read_ = trace_.str().size();
        for (std::string line; std::getline(in, line);)
            if (const json e = json::parse(line); e["ev"] == "announce") texts.push_back(e["text"]);
        return texts;
    }

    // The picture that has the focus with the crosshair on it; null when none.
    const SceneObject* aimed() {
        if (!sim_.keyboard().crosshair()) return nullptr;
        return sim_.game().scene().get(sim_.keyboard().focused());
    }

    // Walks the focused picture from its top left corner, row by row, one
    // arrow press at a time, and judges each stop as a press there is judged.
    std::vector<Stop> walk() {
        for (int i = 0; i < 40; ++i) key("shift+down"), key("shift+right");
        const WorldPoint far = *sim_.keyboard().crosshair();
        for (int i = 0; i < 40; ++i) key("shift+up"), key("shift+left");
        const WorldPoint corner = *sim_.keyboard().crosshair();
        const int columns = static_cast<int>(std::floor((far.x - corner.x) / KeyboardPlay::crosshair_step));
        const int rows = static_cast<int>(std::floor((corner.y - far.y) / KeyboardPlay::crosshair_step));
        std::vector<Stop> stops;
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column <= columns; ++column) {
                if (column > 0) key(row % 2 == 0 ? "right" : "left");
                stops.push_back({heard_, right_at(*sim_.keyboard().crosshair())});
            }
            if (row < rows) key("down");
        }
        return stops;
    }

    // The places Page Down reaches, once round the picture.
    std::vector<std::string> jumps() {
        std::vector<std::string> places;
        for (int i = 0; i < 60; ++i) {
            key("pagedown");
            if (!places.empty() && heard_ == places.front()) break;
            places.push_back(heard_);
        }
        return places;
    }

    // A right zone of the focused picture, by name, for the press that opens the next stage.
    std::string right_zone() {
        const Scene& scene = sim_.game().scene();
        std::string name;
        scene.walk_subtree(*scene.get(aimed()->id()), [&](SceneObject& o) {
            if (name.empty() && o.collider && o.tag == right_tag() && scene.shown(o)) name = o.name;
        });
        return name;
    }

    [[nodiscard]] std::string right_tag() const {
        return sheet_.diagram_location ? sheet_.diagram_location->right_zone_tag : "CestOuClickOk";
    }

private:
    static Simulator::Options options() {
        Simulator::Options o;
        o.assets = game_assets();
        return o;
    }

    // One key, and the place it made heard: a step stopped by the picture's
    // edge says the edge, then the place it entered, if any.
    void key(const std::string& name) {
        const SceneObject* picture = aimed();
        const std::string edge = picture ? picture->access.aim->edge : "";
        for (const std::string& text : play("key " + name + "\n")) {
            if (!edge.empty() && text == edge) continue;
            heard_ = !edge.empty() && text.starts_with(edge + ", ") ? text.substr(edge.size() + 2) : text;
        }
    }

    bool right_at(WorldPoint at) {
        const auto hit = sim_.game().pick_at(at);
        return hit && hit->tag == right_tag();
    }

    const PathologySheet& sheet_;
    std::ostringstream trace_;
    Simulator sim_;
    std::size_t read_{0};
    std::string heard_;
};

// Every location picture of every sheet: the first stage opened by its step
// button, then each later stage opened by a press on the right zone.
struct SweptPicture {
    std::string sheet;
    std::string question;  // what the picture says of itself
    std::vector<Stop> stops;
    std::vector<std::string> jumps;
};

std::vector<SweptPicture> sweep_every_picture() {
    std::vector<SweptPicture> pictures;
    for (const std::string& name : sheet_names()) {
        const auto sheet = load_pathology_sheet(game_assets(), name);
        if (!sheet) continue;
        SweptScene scene(*sheet);
        scene.play("wait 1\npress-object Button1\nwait 3\n");
        std::set<ObjectId> walked;
        while (const SceneObject* picture = scene.aimed()) {
            if (!walked.insert(picture->id()).second) break;
            SweptPicture swept{name, picture->access.label, scene.walk(), scene.jumps()};
            pictures.push_back(std::move(swept));
            const std::string zone = scene.right_zone();
            if (zone.empty()) break;
            scene.play("press-object " + zone + "\nwait 8\n");
        }
    }
    return pictures;
}

const std::vector<SweptPicture>& swept() {
    static const std::vector<SweptPicture> all = sweep_every_picture();
    return all;
}

TEST(LocationPlacesSweep, EveryPlaceHeardIsJudgedOneWayOnly) {
    ASSERT_FALSE(swept().empty());
    for (const SweptPicture& p : swept()) {
        std::map<std::string, std::set<bool>> verdicts;
        for (const Stop& s : p.stops) verdicts[s.place].insert(s.right);
        for (const auto& [place, judged] : verdicts)
            EXPECT_EQ(judged.size(), 1u) << p.sheet << " : " << p.question << " : « " << place << " » is right at some stops only";
    }
}

TEST(LocationPlacesSweep, TheRightAnswerIsAPlaceReachedByWalkingAndByJumping) {
    for (const SweptPicture& p : swept()) {
        std::set<std::string> right;
        for (const Stop& s : p.stops)
            if (s.right) right.insert(s.place);
        EXPECT_FALSE(right.empty()) << p.sheet << " : " << p.question;
        for (const std::string& place : right)
            EXPECT_NE(std::find(p.jumps.begin(), p.jumps.end(), place), p.jumps.end()) << p.sheet << " : " << place;
    }
}

// The babies are not told in the standing child's words, nor the close views
// in a figure's: each picture's set of places is its own.
TEST(LocationPlacesSweep, EachKindOfPictureHasPlacesOfItsOwn) {
    std::map<std::string, std::set<std::string>> places_of;  // by what the picture says of itself
    for (const SweptPicture& p : swept())
        for (const std::string& place : p.jumps) places_of[p.question].insert(place);
    ASSERT_GE(places_of.size(), 7u);  // four bodies, two close views, one diagram
    for (const auto& [question, places] : places_of) {
        EXPECT_FALSE(question.empty());
        EXPECT_GE(places.size(), 5u) << question;
    }
    for (auto a = places_of.begin(); a != places_of.end(); ++a)
        for (auto b = std::next(a); b != places_of.end(); ++b) EXPECT_NE(a->second, b->second) << a->first << " / " << b->first;
}

} // namespace
} // namespace pediachir::testing
