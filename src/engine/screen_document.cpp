#include "screen_document.hpp"

#include "announcer.hpp"
#include "game.hpp"
#include "keyboard_play.hpp"
#include "picture_reading.hpp"

#include <set>
#include <sstream>

namespace pediachir {

namespace {

using nlohmann::json;

// A text written over several lines is a paragraph per line.
void add_paragraphs(json& blocks, const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) blocks.push_back({{"text", line}});
}

class DocumentWriter {
public:
    DocumentWriter(const Game& game, const PictureReadings& readings, const std::vector<PressTarget>& targets)
        : scene_(game.scene()), readings_(readings) {
        // What is said as a control, or with one, is not said again as text.
        for (const PressTarget& t : targets) leave_out(t.object);
        scene_.walk_shown([&](SceneObject& o) {
            if (o.button || o.access.check_box) leave_out(o.id());
        });
    }

    json write() {
        json blocks = json::array();
        const SceneObject* open = nullptr;
        scene_.walk_shown([&](SceneObject& o) {
            if (!o.access.opens.empty() && !scene_.removal_pending(o.id())) open = &o;
        });
        std::vector<const SceneObject*> roots;
        if (open) roots.push_back(open);
        else
            for (ObjectId id : scene_.roots())
                if (const SceneObject* o = scene_.get(id)) roots.push_back(o);
        // A drawing read out under a heading of the screen's own comes one level below it.
        for (const SceneObject* root : roots)
            scene_.walk_subtree(*scene_.get(root->id()), [&](SceneObject& o) {
                if (o.access.heading > 0 && scene_.shown(o) && o.text && !o.text->text.empty()) has_heading_ = true;
            });
        for (const SceneObject* root : roots) visit(*root, blocks);
        return blocks;
    }

private:
    void leave_out(ObjectId id) {
        SceneObject* o = scene_.get(id);
        if (!o) return;
        // A button says what it holds; a panel that closes when pressed holds texts of its own.
        if (o->button || o->access.check_box) scene_.walk_subtree(*o, [&](SceneObject& d) { left_out_.insert(d.id()); });
        else left_out_.insert(id);
        // A check box is named by the caption written after it.
        if (const SceneObject* parent = scene_.get(o->parent)) {
            bool after = false;
            for (ObjectId sibling_id : parent->children) {
                const SceneObject* sibling = scene_.get(sibling_id);
                if (after && sibling && scene_.shown(*sibling) && sibling->text && !sibling->text->text.empty()) {
                    if (o->access.label.empty() && !o->text) left_out_.insert(sibling_id);
                    break;
                }
                after = after || sibling_id == id;
            }
        }
    }

    void visit(const SceneObject& o, json& blocks) {
        if (!scene_.shown(o) || scene_.removal_pending(o.id())) return;
        if (o.access.list) {
            add_list(o, blocks);
            return;
        }
        const bool said_elsewhere = left_out_.count(o.id()) || o.access.notes != no_object;
        if (!said_elsewhere && o.text && !o.text->text.empty()) {
            if (o.access.heading > 0) {
                blocks.push_back({{"heading", o.access.heading}, {"text", o.text->text}});
                deepest_heading_ = std::max(deepest_heading_, o.access.heading);
            } else {
                add_paragraphs(blocks, o.text->text);
            }
        }
        if (o.access.reading && o.sprite) add_reading(o.sprite->sprite, blocks);
        // The headings among the children first: a screen's title comes before what it shows.
        for (const bool headings : {true, false})
            for (ObjectId id : o.children)
                if (const SceneObject* child = scene_.get(id); child && (child->access.heading > 0) == headings)
                    visit(*child, blocks);
    }

    // The marks under a list that note an object are its items ("C'est où ?, réussie"); its texts name it.
    void add_list(const SceneObject& list, json& blocks) {
        std::string name;
        json items = json::array();
        scene_.walk_subtree(*scene_.get(list.id()), [&](SceneObject& d) {
            if (!scene_.shown(d) || scene_.removal_pending(d.id())) return;
            if (d.text && !d.text->text.empty()) name += (name.empty() ? "" : " ") + d.text->text;
            const SceneObject* noted = scene_.get(d.access.notes);
            if (noted && !d.access.label.empty()) items.push_back(object_name(scene_, *noted) + ", " + d.access.label);
        });
        if (!name.empty()) blocks.push_back({{"heading", deepest_heading_ + 1}, {"text", name}});
        blocks.push_back({{"list", name}, {"items", items}});
    }

    void add_reading(const std::string& sprite, json& blocks) {
        const PictureReading* reading = readings_.of(sprite);
        if (!reading) return;
        const int level = has_heading_ ? 2 : 1;
        if (!reading->title.empty()) blocks.push_back({{"heading", level}, {"text", reading->title}});
        for (const auto& part : reading->parts) {
            // The lines before any heading (the sheet's label) are paragraphs; a part's lines, its list.
            if (part.heading.empty()) {
                for (const std::string& line : part.lines) blocks.push_back({{"text", line}});
                continue;
            }
            blocks.push_back({{"heading", level + 1}, {"text", part.heading}});
            blocks.push_back({{"list", part.heading}, {"items", part.lines}});
        }
    }

    const Scene& scene_;
    const PictureReadings& readings_;
    std::set<ObjectId> left_out_;
    int deepest_heading_{0};
    bool has_heading_{false};
};

} // namespace

json screen_document(const Game& game, const PictureReadings& readings, const std::vector<PressTarget>& targets) {
    return DocumentWriter(game, readings, targets).write();
}

} // namespace pediachir
