// Which command runs and when, and what is to be heard: one input at a time.
#include "ui/rules/interaction.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>
#include <utility>

#include "puzzle/puzzle_state.h"

namespace ui {

namespace {

// How many fields the solution marks on screen.
int MarkedFields(const puzzle::PuzzleState& state) {
    int marked = 0;
    for (int r = 0; r < state.PuzzleSize; ++r) {
        for (int c = 0; c < state.PuzzleSize; ++c) {
            marked += state.FieldColours[r][c] != puzzle::FieldColour::White ? 1 : 0;
        }
    }
    return marked;
}

// The puzzle's mode as one of the rules' names, which outlive any state.
std::string_view ModeOf(const puzzle::PuzzleState& state) {
    return state.PuzzleSelection == puzzle::kExcluded ? puzzle::kExcluded : puzzle::kIncluded;
}

}  // namespace

Effects Interaction::step(const Input& input, puzzle::Game& game, puzzle::RandomSource& random) {
    Effects effects;
    input_ = &input;
    game_ = &game;
    random_ = &random;
    effects_ = &effects;
    std::visit(
        [this](const auto& event) {
            using E = std::decay_t<decltype(event)>;
            if constexpr (std::is_same_v<E, input::Press>) {
                Arrive(event, input_->time);
            } else if constexpr (std::is_same_v<E, input::Turn>) {
                posted_ = false;
                RunWaiting();
            } else if constexpr (std::is_same_v<E, input::BoxClosed>) {
                if (lifecycle_ == Lifecycle::BoxOpen) {
                    lifecycle_ = Lifecycle::Returning;
                    if (activeBeforeBox_) {
                        effects_->emplace_back(effect::TakeKeyboard{});
                    }
                    if (activeBeforeBox_ && !input_->around.focused) {
                        returnBy_ = input_->time.arrived + kLongestReturn;
                        // A click on Show meanwhile would fall on a greyed button and be lost;
                        // it waits its turn instead, behind the rest of Done.
                        if (verdict_ && !*verdict_) {
                            effects_->emplace_back(effect::RenderShow{});
                        }
                    } else {
                        FinishBox();
                    }
                } else {
                    // The window was told to close while the box was open.
                    FinishBox();
                }
            } else if constexpr (std::is_same_v<E, input::CloseRequested>) {
                if (lifecycle_ == Lifecycle::Running || lifecycle_ == Lifecycle::Returning) {
                    // The close box is Exit by another route, in its turn behind whatever waits.
                    Arrive({command::Exit{}, input::Caller::MayWait}, input_->time);
                } else {
                    // Qt holds the close box back while a box is open, so a close then is the
                    // program being told to quit, which closes at once.
                    lifecycle_ = Lifecycle::Closed;
                    effects_->emplace_back(effect::Close{});
                }
            } else if constexpr (std::is_same_v<E, input::KeyboardMoved>) {
                KeyboardMoved();
            } else {
                armed_.reset();
                DeadlinesPassed();
            }
        },
        input.event);
    if (Nearest() != armed_) {
        armed_ = Nearest();
        const auto in =
            armed_ ? *armed_ - input.time.arrived : std::chrono::steady_clock::duration{};
        // Before whatever runs the event loop again, in which later inputs arm it anew.
        const auto handsBack = std::find_if(effects.begin(), effects.end(), [](const Effect& e) {
            return std::holds_alternative<effect::OpenBox>(e) ||
                   std::holds_alternative<effect::Close>(e);
        });
        effects.insert(handsBack, effect::ArmTimer{armed_, in});
    }
    effects_ = nullptr;
    input_ = nullptr;
    return effects;
}

// In this order: a repeat within the repeat window is dropped; so is whatever arrives while a box
// is open or once the window is closing; otherwise it waits its turn. A command that may open a
// box and whose caller must not wait is posted, so that the caller (a screen reader) has its
// answer before the box opens; whatever arrives meanwhile waits behind it.
void Interaction::Arrive(const input::Press& press, const InputTime& time) {
    ++arrived_;
    if (repeats_.isRepeat(press.command, time)) {
        return;
    }
    if (lifecycle_ != Lifecycle::Running && lifecycle_ != Lifecycle::Returning) {
        return;
    }
    waiting_.push_back(press.command);
    if (posted_ || lifecycle_ == Lifecycle::Returning) {
        return;
    }
    if (press.caller == input::Caller::MayWait || !OpensBox(press.command)) {
        RunWaiting();
    } else {
        posted_ = true;
        effects_->emplace_back(effect::Post{});
    }
}

// The waiting commands, one at a time in their order, until a box opens. One still waiting when
// the window closes is dropped in its turn.
void Interaction::RunWaiting() {
    while (!waiting_.empty() && lifecycle_ == Lifecycle::Running) {
        const Command command = waiting_.front();
        waiting_.pop_front();
        Apply(command);
    }
    if (lifecycle_ == Lifecycle::Closing || lifecycle_ == Lifecycle::Closed) {
        waiting_.clear();
    }
}

void Interaction::Apply(const Command& command) {
    // The last announcement stays only until the next command; a toggle's replaces it.
    if (watcher_) {
        watcher_(command);
    }
    Forget();
    effects_->emplace_back(effect::Withdraw{std::holds_alternative<command::Toggle>(command)});
    std::visit([this](auto each) { Apply(each); }, command);
}

void Interaction::Apply(command::New) {
    puzzle::New(*game_, *random_);
    effects_->emplace_back(effect::Render{});
    Announce(message::Dealt{game_->state.PuzzleSize, ModeOf(game_->state)});
    // A check greyed Done, and the keyboard may since have gone to the menu bar.
    effects_->emplace_back(effect::FocusDone{});
}

void Interaction::Apply(command::Toggle toggle) {
    // A click that waited behind the New that hid its field finds nothing to toggle or tell.
    if (puzzle::Toggle(*game_, toggle.row, toggle.column)) {
        effects_->emplace_back(effect::Render{});
        const puzzle::PuzzleState& state = game_->state;
        Announce(message::Toggled{toggle.row, toggle.column,
                                  std::abs(state.Numbers[toggle.row][toggle.column]),
                                  state.FieldColours[toggle.row][toggle.column]});
    } else {
        effects_->emplace_back(effect::Withdraw{});
    }
}

// The verdict's box comes first; the buttons change once it has closed.
void Interaction::Apply(command::Done) {
    const std::optional<bool> solved = puzzle::Done(*game_);
    if (!solved) {
        effects_->emplace_back(effect::Render{});
        return;
    }
    verdict_ = solved;
    Open(*solved ? Box::Solved : Box::NotSolved);
}

void Interaction::Apply(command::Show) {
    if (puzzle::Show(*game_)) {
        effects_->emplace_back(effect::Render{});
        Announce(message::Revealed{MarkedFields(game_->state), ModeOf(game_->state)});
    }
}

void Interaction::Apply(command::ChooseSize choice) {
    puzzle::ChooseSize(*game_, choice.n);
    effects_->emplace_back(effect::Render{});
}

void Interaction::Apply(command::ChooseMode choice) {
    puzzle::ChooseMode(*game_, choice.m);
    effects_->emplace_back(effect::Render{});
}

void Interaction::Apply(command::Copyright) {
    Open(Box::Licence);
}

void Interaction::Apply(command::Website) {
    effects_->emplace_back(effect::OpenWebsite{});
}

void Interaction::Apply(command::About) {
    Open(Box::About);
}

// From the close box's own close event the event is accepted; from elsewhere the window closes,
// and its close event then finds it closing.
void Interaction::Apply(command::Exit) {
    const bool fromCloseBox = std::holds_alternative<input::CloseRequested>(input_->event);
    lifecycle_ = fromCloseBox ? Lifecycle::Closed : Lifecycle::Closing;
    effects_->emplace_back(effect::Close{});
}

void Interaction::Open(Box box) {
    lifecycle_ = Lifecycle::BoxOpen;
    activeBeforeBox_ = input_->around.active;
    effects_->emplace_back(effect::OpenBox{box});
}

// The rest of the command whose box closed, and then whatever waited behind it.
void Interaction::FinishBox() {
    returnBy_.reset();
    if (lifecycle_ == Lifecycle::Returning) {
        lifecycle_ = Lifecycle::Running;
    }
    if (const std::optional<bool> verdict = std::exchange(verdict_, std::nullopt)) {
        effects_->emplace_back(effect::Render{});
        if (!*verdict) {
            Announce(message::ShowOffered{});
        }
    }
    RunWaiting();
}

// Wherever the keyboard went, a held message waits no longer than it takes a screen reader to
// work through the focus change and the changes before it.
void Interaction::KeyboardMoved() {
    if (held_) {
        speakAt_ = input_->time.arrived + kAfterKeyboardReturns;
    }
    if (lifecycle_ == Lifecycle::Returning && input_->around.focused) {
        FinishBox();
    }
}

// Nothing is announced before the window first appears: a screen reader reads it then. A message
// made while the keyboard is on its way back from a menu that just closed (the window active, its
// keyboard focus not yet in it) is held until the window has it again, and kAfterKeyboardReturns
// more, or kLongestHold at the latest.
void Interaction::Announce(const Message& message) {
    if (!input_->around.shown) {
        return;
    }
    if (input_->around.active && !input_->around.focused) {
        Forget();
        effects_->emplace_back(effect::Withdraw{});
        held_ = message;
        holdUntil_ = input_->time.arrived + kLongestHold;
        return;
    }
    Forget();
    effects_->emplace_back(effect::Speak{message});
}

// A held message is taken away with its deadlines.
void Interaction::Forget() {
    held_.reset();
    holdUntil_.reset();
    speakAt_.reset();
}

void Interaction::DeadlinesPassed() {
    const InputTime::Point now = input_->time.arrived;
    if (returnBy_ && now >= *returnBy_) {
        FinishBox();
    }
    if ((holdUntil_ && now >= *holdUntil_) || (speakAt_ && now >= *speakAt_)) {
        const std::optional<Message> message = std::exchange(held_, std::nullopt);
        Forget();
        if (message) {
            effects_->emplace_back(effect::Speak{*message});
        }
    }
}

std::optional<InputTime::Point> Interaction::Nearest() const {
    std::optional<InputTime::Point> nearest;
    for (const auto& deadline : {returnBy_, holdUntil_, speakAt_}) {
        if (deadline && (!nearest || *deadline < *nearest)) {
            nearest = deadline;
        }
    }
    return nearest;
}

}  // namespace ui
