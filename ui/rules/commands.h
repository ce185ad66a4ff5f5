// The window's commands as values: whatever the route (a mouse click, a key, an assistive press,
// a menu item, the window's close box), an input becomes one of these before anything decides
// what it does.
#pragma once

#include <string_view>
#include <variant>

namespace ui {

namespace command {
struct New {
    bool operator==(const New&) const = default;
};
struct Toggle {
    int row = 0;
    int column = 0;
    bool operator==(const Toggle&) const = default;
};
struct Done {
    bool operator==(const Done&) const = default;
};
struct Show {
    bool operator==(const Show&) const = default;
};
struct ChooseSize {
    int n = 0;
    bool operator==(const ChooseSize&) const = default;
};
// `m` is one of the rules' mode names, puzzle::kExcluded or puzzle::kIncluded.
struct ChooseMode {
    std::string_view m;
    bool operator==(const ChooseMode&) const = default;
};
struct Copyright {
    bool operator==(const Copyright&) const = default;
};
struct Website {
    bool operator==(const Website&) const = default;
};
struct About {
    bool operator==(const About&) const = default;
};
// Puzzle › Exit and the window's close box alike.
struct Exit {
    bool operator==(const Exit&) const = default;
};
}  // namespace command

using Command = std::variant<command::New, command::Toggle, command::Done, command::Show,
                             command::ChooseSize, command::ChooseMode, command::Copyright,
                             command::Website, command::About, command::Exit>;

// Whether the command may open one of the game's message boxes, which waits until it is closed.
constexpr bool OpensBox(const Command& command) {
    return std::holds_alternative<command::Done>(command) ||
           std::holds_alternative<command::Copyright>(command) ||
           std::holds_alternative<command::About>(command);
}

}  // namespace ui
