// Toolkit settings the game makes for itself before Qt starts, and takes back once it has.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <vector>

namespace ui {

// Set before the QApplication is built, since Qt reads these settings only then; the
// destructor, once Qt has read them, puts back what was there before, so that programs the game
// starts, such as the browser, get the player's own environment. A setting the player made is
// kept.
class StartupSettings {
  public:
    // The whole command line, the program's name first: a platform chosen there is kept.
    explicit StartupSettings(const QStringList& arguments);
    ~StartupSettings();
    StartupSettings(const StartupSettings&) = delete;
    StartupSettings& operator=(const StartupSettings&) = delete;

  private:
    // A variable set here, with the value it had before (none when it was unset).
    struct Made {
        const char* name;
        std::optional<QByteArray> before;
    };

    void Set(const char* name, const QByteArray& value);

    std::vector<Made> made_;
};

}  // namespace ui
