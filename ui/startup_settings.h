// Toolkit settings the game makes for itself before Qt starts, and takes back once it has.
#pragma once

namespace ui {

// Set before the QApplication is built, since Qt reads these settings only then; the
// destructor, once Qt has read them, takes back what it set, so that programs the game starts,
// such as the browser, get the player's own environment. A setting the player made is kept.
class StartupSettings {
  public:
    StartupSettings();
    ~StartupSettings();
    StartupSettings(const StartupSettings&) = delete;
    StartupSettings& operator=(const StartupSettings&) = delete;

  private:
    bool layoutPixels_;
    bool noInputMethod_;
};

}  // namespace ui
