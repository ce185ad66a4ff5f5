// The fixture most window tests share: a fresh window, dealt from the fixed seed, for every test.
#pragma once

#include <QObject>

#include <memory>

#include "window_probe.h"

namespace uitest {

class WindowTestCase : public QObject {
    Q_OBJECT

  protected:
    std::unique_ptr<TfTG> window_;

  private slots:
    void init() { window_ = OpenWindow(); }
    void cleanup() { window_.reset(); }
};

}  // namespace uitest
