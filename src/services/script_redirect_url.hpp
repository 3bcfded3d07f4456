#pragma once

#include "engine/component.hpp"

#include <filesystem>
#include <string>

namespace pediachir {

class ComponentRegistry;
struct ComponentContext;

// The web link: asks the hosting page to open the publisher's site in a new
// window (and the desktop to open it in the browser). The address is game
// data, read from data/Liens.json when the component is made. Without usable
// data the link alone is down: at scene start it says why in one line and
// disables the buttons bound to it; the rest of the scene plays.
class Script_RedirectUrl final : public ComponentBase<Script_RedirectUrl> {
public:
    explicit Script_RedirectUrl(const ComponentContext& context);
    std::string_view class_name() const override { return "Script_RedirectUrl"; }

    void start() override;
    void RedirectSalvoria();

    [[nodiscard]] const std::string& address() const { return address_; }

private:
    std::string address_;
    std::string problem_;  // why there is no address; empty when there is one
};

// The publisher's address from `assets`/data/Liens.json; throws
// std::runtime_error naming the file and the key when it is missing or unusable.
std::string read_publisher_address(const std::filesystem::path& assets);

void register_web_link(ComponentRegistry& registry);

} // namespace pediachir
