// The fixture most window tests share: a fresh window, dealt from the fixed seed, for every test,
// and checked to show its game once the test is done.
#pragma once

#include <QObject>
#include <QTest>

#include <memory>

#include "window_probe.h"

namespace uitest {

class WindowTestCase : public QObject {
    Q_OBJECT

  protected:
    std::unique_ptr<TfTG> window_;

  private slots:
    void init() { window_ = OpenWindow(); }
    // Whatever the test did, the window ends showing its own game.
    void cleanup() {
        const QString mismatch = ShownMismatch(*window_, window_->game());
        window_.reset();
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
};

}  // namespace uitest
