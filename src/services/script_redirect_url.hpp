#pragma once

#include "engine/component.hpp"

#include <filesystem>
#include <string>

namespace pediachir {

class ComponentRegistry;
struct ComponentContext;

// The web link: asks the hosting page to open the publisher's site in a new
// window (and the desktop to open it in the browser). The address is game
// data, read from data/Liens.json when the component is made.
class Script_RedirectUrl final : public ComponentBase<Script_RedirectUrl> {
public:
    explicit Script_RedirectUrl(const ComponentContext& context);
    std::string_view class_name() const override { return "Script_RedirectUrl"; }

    void RedirectSalvoria();

    [[nodiscard]] const std::string& address() const { return address_; }

private:
    std::string address_;
};

// The publisher's address from `assets`/data/Liens.json; throws
// std::runtime_error naming the file and the key when it is missing or unusable.
std::string read_publisher_address(const std::filesystem::path& assets);

void register_web_link(ComponentRegistry& registry);

} // namespace pediachir
