// A command's short name, as the tests of the window's rules and of its routes list and name them.
#pragma once

#include <string>
#include <type_traits>
#include <variant>

#include "ui/rules/commands.h"

namespace ui {

// Gives a command as text by visiting the variant and picking a branch from the type it holds.
// Arguments become part of the text, so commands of one type with different arguments can be told
// apart in a list of names.
inline std::string CommandName(const Command& command) {
    return std::visit(
        [](const auto& each) -> std::string {
            using T = std::decay_t<decltype(each)>;
            // The choice must be made at compile time: members such as row exist only in some
            // alternatives, and a plain if would not compile for the others.
            if constexpr (std::is_same_v<T, command::Toggle>) {
                // Toggle{1, 2} gives "Toggle(1,2)", with no space, and the tests compare that
                // exact text.
                return "Toggle(" + std::to_string(each.row) + "," + std::to_string(each.column) +
                       ")";
            } else if constexpr (std::is_same_v<T, command::ChooseSize>) {
                return "Size" + std::to_string(each.n);
            } else if constexpr (std::is_same_v<T, command::ChooseMode>) {
                return "Mode(" + std::string(each.m) + ")";
            } else if constexpr (std::is_same_v<T, command::Done>) {
                return "Done";
            } else if constexpr (std::is_same_v<T, command::Show>) {
                return "Show";
            } else if constexpr (std::is_same_v<T, command::Copyright>) {
                return "Copyright";
            } else if constexpr (std::is_same_v<T, command::Website>) {
                return "Website";
            } else if constexpr (std::is_same_v<T, command::About>) {
                return "About";
            } else if constexpr (std::is_same_v<T, command::Exit>) {
                return "Exit";
            } else {
                // Takes whatever type no branch above names, so a new alternative of Command needs
                // its own branch or it reads as "New".
                return "New";
            }
        },
        command);
}

}  // namespace ui
