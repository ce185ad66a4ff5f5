// The window's rules against their value alone, on clocks the test sets: which commands run and in
// what order, the repeat rule, the window's lifecycle, and when what is to be heard is spoken. A
// stand-in window carries out the effects as the real one does: it runs a box at once and hands in
// its closing, answers a Post from its event loop, closes by asking to close, and fires its one
// timer when told.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "puzzle/game.h"
#include "puzzle/random_source.h"
#include "tests/rules/command_name.h"
#include "ui/rules/interaction.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using ui::Box;
using ui::Command;
using ui::Lifecycle;
using ui::Message;
using ui::command::About;
using ui::command::ChooseMode;
using ui::command::ChooseSize;
using ui::command::Copyright;
using ui::command::Done;
using ui::command::Exit;
using ui::command::New;
using ui::command::Show;
using ui::command::Toggle;
using ui::command::Website;
using Point = ui::InputTime::Point;

constexpr uint32_t kSeed = 20270105;

// The routes by which an input reaches the rules.
enum class Route {
    Click,         // the mouse: stamped, may wait
    Key,           // Space on Done: stamped, may wait
    Press,         // an assistive press: unstamped, must not wait
    ToggleAction,  // a field's assistive Toggle: the same as a press
    Menu,          // a menu item, which a screen reader's press may trigger: the same
    CloseBox,      // the window system asks the window to close
};

bool Stamped(Route route) {
    return route == Route::Click || route == Route::Key;
}

std::string Name(Box box) {
    switch (box) {
        case Box::Solved:
            return "Solved";
        case Box::NotSolved:
            return "Sorry";
        case Box::Licence:
            return "Licence";
        case Box::About:
            return "About";
    }
    return "?";
}

std::string Name(const Message& message) {
    return std::visit(
        [](const auto& each) -> std::string {
            using M = std::decay_t<decltype(each)>;
            if constexpr (std::is_same_v<M, ui::message::Toggled>) {
                return "toggled " + std::to_string(each.row) + "," + std::to_string(each.column);
            } else if constexpr (std::is_same_v<M, ui::message::ShowOffered>) {
                return "Show offered";
            } else if constexpr (std::is_same_v<M, ui::message::Revealed>) {
                return "revealed";
            } else {
                return "dealt " + std::to_string(each.size);
            }
        },
        message);
}

// What was heard, and when: milliseconds since the rig started.
struct Heard {
    long long at;
    std::string what;
    bool operator==(const Heard&) const = default;
};
void PrintTo(const Heard& heard, std::ostream* out) {
    *out << heard.what << " at " << heard.at << " ms";
}

// The value, the game beside it, and a stand-in window that carries out their effects.
class Rig {
  public:
    Rig() : random_(kSeed) {
        interaction_.setWatcher(
            [this](const Command& command) { ran.push_back(ui::CommandName(command)); });
        Deliver(ui::input::Press{New{}, ui::input::Caller::MustNotWait});
        Advance(1s);
        start_ = now_;
        ran.clear();
        heard.clear();
    }

    // Where the keyboard is: with the window (the default), or with a menu of it.
    ui::Surroundings around{true, true, true};
    // Run inside each box while it is open.
    std::function<void()> inBox;

    std::vector<std::string> ran;
    std::vector<std::string> boxes;
    std::vector<Heard> heard;
    int renders = 0;
    // Whether the window's Show, as last set, takes a click: a greyed button drops it.
    bool showAvailable = false;
    int keyboardTaken = 0;
    int websites = 0;

    // An input made `made` after the one before, and arriving `arrives` after the one before
    // arrived: apart when the game keeps up, together when it was stalled.
    void Send(Route route, const Command& command, milliseconds made,
              std::chrono::microseconds arrives) {
        stamp_ += made;
        Pass(arrives);
        if (route == Route::CloseBox) {
            Deliver(ui::input::CloseRequested{});
            return;
        }
        const auto caller =
            Stamped(route) ? ui::input::Caller::MayWait : ui::input::Caller::MustNotWait;
        Deliver(ui::input::Press{command, caller},
                Stamped(route) ? std::optional(stamp_) : std::nullopt);
    }
    void Send(Route route, const Command& command, milliseconds gap = 0ms) {
        Send(route, command, gap, gap);
    }

    // The event loop runs: posted turns are taken.
    void RunLoop() {
        while (posted_ > 0) {
            --posted_;
            Deliver(ui::input::Turn{});
        }
    }

    // The keyboard moves, as the platform tells.
    void KeyboardMoves(bool toTheWindow) {
        around.focused = toTheWindow;
        Deliver(ui::input::KeyboardMoved{});
    }

    // Time passes on both clocks, and the timer fires at each moment it was armed for.
    void Advance(milliseconds by) {
        stamp_ += by;
        Pass(by);
    }
    // The timer fires now, whatever it was armed for, as a coarse timer may a little early.
    void FireTimer() {
        armed_.reset();
        Deliver(ui::input::Deadline{});
    }

    std::optional<Point> armed() const { return armed_; }
    Point now() const { return now_; }
    long long Elapsed() const {
        return std::chrono::duration_cast<milliseconds>(now_ - start_).count();
    }
    const ui::Interaction& value() const { return interaction_; }
    const puzzle::Game& game() const { return game_; }
    bool open() const { return interaction_.lifecycle() != Lifecycle::Closed; }

  private:
    // Time passes for the game alone: the platform's stamps stay.
    void Pass(std::chrono::microseconds by) {
        const Point until = now_ + by;
        while (armed_ && *armed_ <= until) {
            now_ = *std::exchange(armed_, std::nullopt);
            Deliver(ui::input::Deadline{});
        }
        now_ = until;
    }

    void Deliver(const ui::Event& event, std::optional<milliseconds> stamp = std::nullopt) {
        const ui::Input input{event, {now_, stamp}, around};
        for (const ui::Effect& effect : interaction_.step(input, game_, random_)) {
            CarryOut(effect, event);
        }
    }

    void CarryOut(const ui::Effect& effect, const ui::Event& cause) {
        namespace e = ui::effect;
        std::visit(
            [&](const auto& each) {
                using E = std::decay_t<decltype(each)>;
                if constexpr (std::is_same_v<E, e::Render>) {
                    ++renders;
                    showAvailable = game_.round == puzzle::Round::Failed;
                } else if constexpr (std::is_same_v<E, e::RenderShow>) {
                    showAvailable = game_.round == puzzle::Round::Failed;
                } else if constexpr (std::is_same_v<E, e::Speak>) {
                    heard.push_back({Elapsed(), Name(each.message)});
                } else if constexpr (std::is_same_v<E, e::OpenBox>) {
                    boxes.push_back(Name(each.box));
                    if (inBox) {
                        std::exchange(inBox, nullptr)();
                    }
                    Deliver(ui::input::BoxClosed{});
                } else if constexpr (std::is_same_v<E, e::TakeKeyboard>) {
                    ++keyboardTaken;
                } else if constexpr (std::is_same_v<E, e::OpenWebsite>) {
                    ++websites;
                } else if constexpr (std::is_same_v<E, e::Close>) {
                    // The window closes by asking to, as Qt sends it a close event.
                    if (!std::holds_alternative<ui::input::CloseRequested>(cause)) {
                        Deliver(ui::input::CloseRequested{});
                    }
                } else if constexpr (std::is_same_v<E, e::Post>) {
                    ++posted_;
                } else if constexpr (std::is_same_v<E, e::ArmTimer>) {
                    armed_ = each.at;
                }
            },
            effect);
    }

    ui::Interaction interaction_;
    puzzle::Game game_;
    puzzle::ClockRandom random_;
    Point now_ = Point{} + 1h;
    Point start_ = now_;
    // The platform's clock is another than the game's: its stamps start elsewhere.
    milliseconds stamp_{5'000'000};
    std::optional<Point> armed_;
    int posted_ = 0;
};

// --- Which commands run, and when -------------------------------------------------------------

struct Step {
    Route route;
    Command command;
    milliseconds made{0};
    milliseconds arrives{0};
    // Sent from inside the first box to open, while it is open.
    bool inBox = false;
};

Step At(int gapMs, Route route, Command command) {
    return {route, command, milliseconds(gapMs), milliseconds(gapMs), false};
}
// Made `gapMs` after the input before, but handed in together with it: the game was stalled.
Step Stalled(int gapMs, Route route, Command command) {
    return {route, command, milliseconds(gapMs), 0ms, false};
}
Step InBox(Route route, Command command) {
    return {route, command, 100ms, 100ms, true};
}

enum class Setup { Open, Failed };

struct ArbitrationCase {
    const char* name;
    Setup setup;
    std::vector<Step> steps;
    std::vector<std::string> ran;
    puzzle::Round round;
    bool open;
    std::vector<std::string> boxes;
    // How many of the commands that ran had run when the inputs sent together had been handed
    // in, before the event loop ran again.
    size_t atOnce;
};
void PrintTo(const ArbitrationCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr auto C = Route::Click;
constexpr auto P = Route::Press;
constexpr auto M = Route::Menu;
constexpr auto K = Route::Key;
constexpr auto T = Route::ToggleAction;
constexpr auto X = Route::CloseBox;
constexpr auto O = puzzle::Round::Open;
constexpr auto F = puzzle::Round::Failed;
const Toggle a{1, 2};
const Toggle b{1, 3};
const std::string A = "Toggle(1,2)";
const std::string B = "Toggle(1,3)";

// Every command and route that a box must hold off.
std::vector<Step> HeldOffByABox(bool failed) {
    std::vector<Step> held;
    for (const Command& command :
         std::vector<Command>{New{}, Exit{}, ChooseSize{4}, ChooseSize{5}, ChooseSize{6},
                              ChooseMode{puzzle::kExcluded}, ChooseMode{puzzle::kIncluded},
                              Copyright{}, Website{}, About{}}) {
        held.push_back(InBox(M, command));
    }
    for (const Step& step :
         {InBox(P, New{}), InBox(C, a), InBox(P, a), InBox(T, a), InBox(C, Done{}),
          InBox(K, Done{}), InBox(P, Done{}), InBox(X, Exit{})}) {
        held.push_back(step);
    }
    if (failed) {
        held.push_back(InBox(P, Show{}));
    }
    return held;
}

std::vector<ArbitrationCase> ArbitrationCases() {
    const Setup Fresh = Setup::Open;
    std::vector<ArbitrationCase> cases{
        // A repeat of a command within 40 ms is dropped, measured from its last input, dropped or
        // not; another command between does not make it new.
        {"same field 20 ms later", Fresh, {At(0, C, a), At(20, C, a)}, {A}, O, true, {}, 1},
        {"same field 39 ms later", Fresh, {At(0, C, a), At(39, C, a)}, {A}, O, true, {}, 1},
        {"same field 40 ms later", Fresh, {At(0, C, a), At(40, C, a)}, {A, A}, O, true, {}, 2},
        {"same field 41 ms later", Fresh, {At(0, C, a), At(41, C, a)}, {A, A}, O, true, {}, 2},
        {"double click, 80 ms", Fresh, {At(0, C, a), At(80, C, a)}, {A, A}, O, true, {}, 2},
        {"same instant", Fresh, {At(0, C, a), At(0, C, a)}, {A}, O, true, {}, 1},
        {"other field 5 ms later", Fresh, {At(0, C, a), At(5, C, b)}, {A, B}, O, true, {}, 2},
        {"run of three, 23 ms apart",
         Fresh,
         {At(0, C, a), At(23, C, a), At(23, C, a)},
         {A},
         O,
         true,
         {},
         1},
        {"0, 20, 39, 41, 100",
         Fresh,
         {At(0, C, a), At(20, C, a), At(19, C, a), At(2, C, a), At(59, C, a)},
         {A, A},
         O,
         true,
         {},
         2},
        {"other field between",
         Fresh,
         {At(0, C, a), At(5, C, b), At(10, C, b), At(5, C, a)},
         {A, B},
         O,
         true,
         {},
         2},
        {"double click, each repeated",
         Fresh,
         {At(0, C, a), At(20, C, a), At(100, C, a), At(20, C, a)},
         {A, A},
         O,
         true,
         {},
         2},
        {"press, click 10 ms later", Fresh, {At(0, P, a), At(10, C, a)}, {A}, O, true, {}, 1},
        {"click, press 20 ms later", Fresh, {At(0, C, a), At(20, P, a)}, {A}, O, true, {}, 1},
        {"toggle action, press 10 ms later",
         Fresh,
         {At(0, T, a), At(10, P, a)},
         {A},
         O,
         true,
         {},
         1},
        {"press, press 100 ms later", Fresh, {At(0, P, a), At(100, P, a)}, {A, A}, O, true, {}, 2},
        {"click, press on another field 5 ms later",
         Fresh,
         {At(0, C, a), At(5, P, b)},
         {A, B},
         O,
         true,
         {},
         2},
        {"licence pressed twice, 10 ms",
         Fresh,
         {At(0, P, Copyright{}), At(10, P, Copyright{})},
         {"Copyright"},
         O,
         true,
         {"Licence"},
         0},
        {"licence pressed twice, 100 ms",
         Fresh,
         {At(0, P, Copyright{}), At(100, P, Copyright{})},
         {"Copyright", "Copyright"},
         O,
         true,
         {"Licence", "Licence"},
         0},
        {"About chosen and pressed, 10 ms",
         Fresh,
         {At(0, M, About{}), At(10, P, About{})},
         {"About"},
         O,
         true,
         {"About"},
         0},
        {"Done pressed and clicked together",
         Fresh,
         {At(0, P, Done{}), At(5, C, Done{})},
         {"Done"},
         F,
         true,
         {"Sorry"},
         0},
        {"Done pressed, clicked 100 ms later",
         Fresh,
         {At(0, P, Done{}), At(100, C, Done{})},
         {"Done", "Done"},
         F,
         true,
         {"Sorry"},
         0},
        {"New twice, 20 ms", Fresh, {At(0, M, New{}), At(20, M, New{})}, {"New"}, O, true, {}, 1},
        {"New, Done 60 ms later, New 20 ms after it",
         Fresh,
         {At(0, M, New{}), At(60, P, Done{}), At(20, P, New{})},
         {"New", "Done", "New"},
         O,
         true,
         {"Sorry"},
         1},

        // The game stalled: inputs made apart are handed in together. The mouse's and the keys'
        // own stamps say when they were made; an assistive press has only its arrival.
        {"mark and unmark 60 ms apart, stalled",
         Fresh,
         {At(0, C, a), Stalled(60, C, a)},
         {A, A},
         O,
         true,
         {},
         2},
        {"mark and unmark 45 ms apart, stalled",
         Fresh,
         {At(0, C, a), Stalled(45, C, a)},
         {A, A},
         O,
         true,
         {},
         2},
        {"mark and unmark 150 ms apart, stalled",
         Fresh,
         {At(0, C, a), Stalled(150, C, a)},
         {A, A},
         O,
         true,
         {},
         2},
        {"one click's two X events 10 ms apart, stalled",
         Fresh,
         {At(0, C, a), Stalled(10, C, a)},
         {A},
         O,
         true,
         {},
         1},
        {"Space twice 60 ms apart, stalled",
         Fresh,
         {At(0, C, a), At(100, K, Done{}), Stalled(60, K, Done{})},
         {A, "Done", "Done"},
         F,
         true,
         {"Sorry"},
         3},
        {"a click's press action handed in late",
         Fresh,
         {At(0, C, a), {P, a, 500ms, 10ms, false}},
         {A},
         O,
         true,
         {},
         1},
        {"two presses arriving together",
         Fresh,
         {At(0, P, a), Stalled(60, P, a)},
         {A},
         O,
         true,
         {},
         1},
        {"a stamp earlier than the last",
         Fresh,
         {At(0, C, a), {C, a, -10ms, 5ms, false}},
         {A, A},
         O,
         true,
         {},
         2},

        // Commands run in arrival order, whatever their routes; a box's command that was posted
        // runs first, and those behind it once its box has closed.
        {"Done, then New pressed",
         Fresh,
         {At(0, P, Done{}), At(1, P, New{})},
         {"Done", "New"},
         O,
         true,
         {"Sorry"},
         0},
        {"Done, New pressed, Done's X click after them",
         Fresh,
         {At(0, P, Done{}), At(1, P, New{}), At(2, C, Done{})},
         {"Done", "New"},
         O,
         true,
         {"Sorry"},
         0},
        {"Done pressed, a field clicked, Space on Done",
         Fresh,
         {At(0, P, Done{}), At(10, C, a), At(10, K, Done{})},
         {"Done", A},
         F,
         true,
         {"Sorry"},
         0},
        {"Done pressed, a field clicked, Space on Done 100 ms later",
         Fresh,
         {At(0, P, Done{}), At(10, C, a), At(100, K, Done{})},
         {"Done", A, "Done"},
         F,
         true,
         {"Sorry"},
         0},
        {"About, then a size",
         Fresh,
         {At(0, M, About{}), At(5, M, ChooseSize{6})},
         {"About", "Size6"},
         O,
         true,
         {"About"},
         0},
        {"Show pressed, then New",
         Setup::Failed,
         {At(0, P, Show{}), At(5, M, New{})},
         {"Show", "New"},
         O,
         true,
         {},
         2},
        {"Website chosen", Fresh, {At(0, M, Website{})}, {"Website"}, O, true, {}, 1},

        // The close box is Exit: in its turn, and nothing runs after it.
        {"About, Exit, licence, New",
         Fresh,
         {At(0, M, About{}), At(5, M, Exit{}), At(5, M, Copyright{}), At(5, M, New{})},
         {"About", "Exit"},
         O,
         false,
         {"About"},
         0},
        {"About, close box, licence, New",
         Fresh,
         {At(0, M, About{}), At(5, X, Exit{}), At(5, M, Copyright{}), At(5, M, New{})},
         {"About", "Exit"},
         O,
         false,
         {"About"},
         0},
        {"About pressed, close box 20 ms later",
         Fresh,
         {At(0, P, About{}), At(20, X, Exit{})},
         {"About", "Exit"},
         O,
         false,
         {"About"},
         0},
        {"Done pressed, Exit pressed 20 ms later",
         Fresh,
         {At(0, P, Done{}), At(20, P, Exit{})},
         {"Done", "Exit"},
         F,
         false,
         {"Sorry"},
         0},
        {"close box", Fresh, {At(0, X, Exit{})}, {"Exit"}, O, false, {}, 1},
        {"Exit, then a click", Fresh, {At(0, M, Exit{}), At(100, C, a)}, {"Exit"}, O, false, {}, 1},
    };
    // While a box is open nothing else runs, by any route, and nothing is left waiting; the
    // window system's close then closes at once.
    for (const Step& held : HeldOffByABox(false)) {
        const bool closes = held.route == X;
        cases.push_back(
            {"in Done's box", Fresh, {At(0, C, Done{}), held}, {"Done"}, F, !closes, {"Sorry"}, 1});
    }
    for (const Step& held : HeldOffByABox(true)) {
        const bool closes = held.route == X;
        cases.push_back({"in the About box",
                         Setup::Failed,
                         {At(0, M, About{}), held},
                         {"About"},
                         F,
                         !closes,
                         {"About"},
                         0});
    }
    return cases;
}

// A case's name as GoogleTest takes it, numbered, since some rows share a name.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = std::to_string(info.index) + "_" + info.param.name;
    for (char& ch : name) {
        ch = std::isalnum(static_cast<unsigned char>(ch)) != 0 ? ch : '_';
    }
    return name;
}

class Arbitration : public ::testing::TestWithParam<ArbitrationCase> {};

TEST_P(Arbitration, RunsTheCommandsInTheirTurn) {
    const ArbitrationCase& c = GetParam();
    Rig rig;
    if (c.setup == Setup::Failed) {
        rig.Send(C, Done{});
        ASSERT_EQ(rig.game().round, F);
        rig.Advance(1s);
        rig.ran.clear();
        rig.boxes.clear();
    }
    rig.inBox = [&] {
        for (const Step& step : c.steps) {
            if (step.inBox) {
                rig.Send(step.route, step.command, step.made, step.arrives);
            }
        }
    };
    for (const Step& step : c.steps) {
        if (!step.inBox) {
            rig.Send(step.route, step.command, step.made, step.arrives);
        }
    }
    EXPECT_EQ(rig.ran.size(), c.atOnce);
    rig.RunLoop();
    EXPECT_TRUE(rig.value().idle());
    EXPECT_EQ(rig.ran, c.ran);
    EXPECT_EQ(rig.boxes, c.boxes);
    EXPECT_EQ(rig.game().round, c.round);
    EXPECT_EQ(rig.open(), c.open);
    EXPECT_EQ(rig.websites, c.ran == std::vector<std::string>{"Website"} ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Arbitration, ::testing::ValuesIn(ArbitrationCases()),
                         CaseName<ArbitrationCase>);

// A screen reader alternating About and Source and copyright as fast as the bus allows, 1,000
// presses in 196 ms: a box at a time, and each command once for as long as its presses come
// within the repeat window of each other. Sent before the first box opens, or into it.
TEST(BoxStorm, OneBoxAtATimeAndEachCommandOnce) {
    for (const bool intoTheBox : {false, true}) {
        Rig rig;
        const auto storm = [&rig](int from, int to) {
            for (int i = from; i < to; ++i) {
                rig.Send(P, i % 2 == 0 ? Command{About{}} : Command{Copyright{}}, 0ms,
                         std::chrono::microseconds(196));
            }
        };
        if (intoTheBox) {
            rig.inBox = [&] { storm(1, 1000); };
        }
        storm(0, intoTheBox ? 1 : 1000);
        rig.RunLoop();
        const std::vector<std::string> boxes = intoTheBox
                                                   ? std::vector<std::string>{"About"}
                                                   : std::vector<std::string>{"About", "Licence"};
        EXPECT_EQ(rig.boxes, boxes) << (intoTheBox ? "into the box" : "before the box");
    }
}

// --- The box's end: the keyboard comes back first ---------------------------------------------

struct ReturnCase {
    const char* name;
    // The window had the keyboard when the box opened.
    bool active;
    // Where the keyboard is once the box has closed; when it comes back, if it is away.
    bool focusedOnClose;
    std::optional<int> returnsAtMs;
    // What is heard, from the box's closing at 0 ms: Done's offer of Show, and a field clicked
    // 10 ms after the box closed, which waits for the rest of Done.
    std::vector<Heard> heard;
    int keyboardTaken;
    // New's message is held for the keyboard, which a menu has, when a screen reader presses
    // Done: the box's command takes the message, and its deadline, away.
    bool messageHeld = false;
};
void PrintTo(const ReturnCase& c, std::ostream* out) {
    *out << c.name;
}

class BoxReturn : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(BoxReturn, TheRestOfTheCommandWaitsForTheKeyboard) {
    const ReturnCase& c = GetParam();
    Rig rig;
    rig.around.active = c.active;
    rig.around.focused = c.active;
    rig.inBox = [&] { rig.around.focused = c.focusedOnClose; };
    if (c.messageHeld) {
        rig.around.focused = false;
        rig.Send(M, New{});
        rig.Send(P, Done{});
        rig.RunLoop();
    } else {
        rig.Send(C, Done{});
    }
    const int rendersAfterBox = rig.renders;
    rig.Send(C, a, 10ms);
    if (c.returnsAtMs) {
        rig.Advance(milliseconds(*c.returnsAtMs - 10));
        rig.KeyboardMoves(true);
    }
    rig.Advance(5s);
    EXPECT_EQ(rig.heard, c.heard);
    EXPECT_EQ(rig.keyboardTaken, c.keyboardTaken);
    const std::vector<std::string> ran = c.messageHeld ? std::vector<std::string>{"New", "Done", A}
                                                       : std::vector<std::string>{"Done", A};
    EXPECT_EQ(rig.ran, ran);
    EXPECT_GT(rig.renders, rendersAfterBox);
    EXPECT_TRUE(rig.value().idle());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoxReturn,
    ::testing::Values(
        ReturnCase{"keyboard back at once",
                   true,
                   true,
                   std::nullopt,
                   {{0, "Show offered"}, {10, "toggled 1,2"}},
                   1},
        ReturnCase{"keyboard back 30 ms later",
                   true,
                   false,
                   30,
                   {{30, "Show offered"}, {30, "toggled 1,2"}},
                   1},
        // The rest goes on after the longest wait; the keyboard is still away, so what it says is
        // held as after a menu, and the field's message takes the offer's place.
        ReturnCase{"keyboard never back", true, false, std::nullopt, {{2500, "toggled 1,2"}}, 1},
        ReturnCase{"keyboard never back, a message held before",
                   true,
                   false,
                   std::nullopt,
                   {{2500, "toggled 1,2"}},
                   1,
                   true},
        ReturnCase{"another program had the keyboard",
                   false,
                   false,
                   std::nullopt,
                   {{0, "Show offered"}, {10, "toggled 1,2"}},
                   0}),
    CaseName<ReturnCase>);

// A click on Show while the keyboard is on its way back after a wrong Done: Show is available at
// once, and the reveal comes in its turn, after the rest of Done.
struct ShowClickCase {
    const char* name;
    std::optional<int> returnsAtMs;
    std::vector<Heard> heard;
};
void PrintTo(const ShowClickCase& c, std::ostream* out) {
    *out << c.name;
}

class ShowWhileReturning : public ::testing::TestWithParam<ShowClickCase> {};

TEST_P(ShowWhileReturning, TheClickIsTakenAndWaitsItsTurn) {
    const ShowClickCase& c = GetParam();
    Rig rig;
    rig.inBox = [&] { rig.around.focused = false; };
    rig.Send(C, Done{});
    rig.Advance(1ms);
    ASSERT_TRUE(rig.showAvailable) << "Show is greyed while the keyboard comes back";
    rig.Send(C, Show{});
    if (c.returnsAtMs) {
        rig.Advance(milliseconds(*c.returnsAtMs - 1));
        rig.KeyboardMoves(true);
    }
    rig.Advance(5s);
    EXPECT_EQ(rig.ran, (std::vector<std::string>{"Done", "Show"}));
    EXPECT_EQ(rig.heard, c.heard);
    EXPECT_EQ(rig.game().round, F);
    EXPECT_TRUE(rig.value().idle());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShowWhileReturning,
    ::testing::Values(
        ShowClickCase{"keyboard back 30 ms later", 30, {{30, "Show offered"}, {30, "revealed"}}},
        // Still away after the longest wait: what is said is held as after a menu.
        ShowClickCase{"keyboard never back", std::nullopt, {{2500, "revealed"}}}),
    CaseName<ShowClickCase>);

// --- What is heard, and when ------------------------------------------------------------------

struct HearingCase {
    const char* name;
    ui::Surroundings around;
    // When the keyboard moves after New, in ms from it, and whether to the window.
    std::vector<std::pair<int, bool>> moves;
    // Another command, in ms from New, if any.
    std::optional<int> nextCommandAtMs;
    std::vector<Heard> heard;
};
void PrintTo(const HearingCase& c, std::ostream* out) {
    *out << c.name;
}

class Hearing : public ::testing::TestWithParam<HearingCase> {};

// New, chosen from a menu, as the keyboard goes back to the window.
TEST_P(Hearing, NewIsHeardWhenAScreenReaderCanTakeItIn) {
    const HearingCase& c = GetParam();
    Rig rig;
    rig.around = c.around;
    rig.Send(M, New{});
    int at = 0;
    for (const auto& [moveAt, toTheWindow] : c.moves) {
        if (c.nextCommandAtMs && *c.nextCommandAtMs < moveAt && *c.nextCommandAtMs >= at) {
            rig.Advance(milliseconds(*c.nextCommandAtMs - at));
            at = *c.nextCommandAtMs;
            rig.Send(M, ChooseSize{6});
        }
        rig.Advance(milliseconds(moveAt - at));
        at = moveAt;
        rig.KeyboardMoves(toTheWindow);
    }
    if (c.nextCommandAtMs && *c.nextCommandAtMs >= at) {
        rig.Advance(milliseconds(*c.nextCommandAtMs - at));
        rig.Send(M, ChooseSize{6});
    }
    rig.Advance(10s);
    EXPECT_EQ(rig.heard, c.heard);
    EXPECT_EQ(rig.armed(), std::nullopt);
}

const ui::Surroundings kMenuHasTheKeyboard{true, true, false};
const ui::Surroundings kWindowHasTheKeyboard{true, true, true};
const ui::Surroundings kAnotherProgramHasIt{true, false, false};
const ui::Surroundings kNotShownYet{false, false, false};

INSTANTIATE_TEST_SUITE_P(
    Table, Hearing,
    ::testing::Values(
        HearingCase{"window has the keyboard", kWindowHasTheKeyboard, {}, {}, {{0, "dealt 5"}}},
        HearingCase{"another program has it", kAnotherProgramHasIt, {}, {}, {{0, "dealt 5"}}},
        HearingCase{"window not shown yet", kNotShownYet, {}, {}, {}},
        HearingCase{
            "keyboard back 5 ms later", kMenuHasTheKeyboard, {{5, true}}, {}, {{1005, "dealt 5"}}},
        HearingCase{"keyboard never back", kMenuHasTheKeyboard, {}, {}, {{2000, "dealt 5"}}},
        HearingCase{"keyboard back late, the longest hold first",
                    kMenuHasTheKeyboard,
                    {{1500, true}},
                    {},
                    {{2000, "dealt 5"}}},
        HearingCase{"keyboard moves twice",
                    kMenuHasTheKeyboard,
                    {{5, false}, {300, true}},
                    {},
                    {{1300, "dealt 5"}}},
        HearingCase{
            "keyboard moves elsewhere", kMenuHasTheKeyboard, {{5, false}}, {}, {{1005, "dealt 5"}}},
        HearingCase{"next command while it waits", kMenuHasTheKeyboard, {{5, true}}, 500, {}},
        HearingCase{"next command after it was heard",
                    kMenuHasTheKeyboard,
                    {{5, true}},
                    1500,
                    {{1005, "dealt 5"}}}),
    CaseName<HearingCase>);

// A timer that fires before its moment speaks nothing, and is armed again for the same moment.
TEST(Hearing, ATimerFiringEarlyIsArmedAgain) {
    Rig rig;
    rig.around = kMenuHasTheKeyboard;
    rig.Send(M, New{});
    const std::optional<Point> deadline = rig.armed();
    ASSERT_EQ(deadline, rig.now() + 2s);
    rig.Advance(1999ms);
    rig.FireTimer();
    EXPECT_TRUE(rig.heard.empty());
    EXPECT_EQ(rig.armed(), deadline);
    rig.Advance(1ms);
    EXPECT_EQ(rig.heard, (std::vector<Heard>{{2000, "dealt 5"}}));
}

}  // namespace
