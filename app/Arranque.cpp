// SPDX-FileCopyrightText: 2027 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Arranque.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

/// Watches the widget it is installed on for its first paint, then leaves.
class cPrimerCuadro : public QObject {
public:
    cPrimerCuadro(QWidget& widget, std::function<void()> accion) : QObject(&widget), aAccion(std::move(accion)) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Paint) return false;
        objeto->removeEventFilter(this);
        // The frame is flushed to the screen before the event loop turns again.
        QTimer::singleShot(0, parent(), std::move(aAccion));
        deleteLater();
        return false;
    }

private:
    std::function<void()> aAccion;
};

}  // namespace

void TrasElPrimerCuadro(QWidget& widget, std::function<void()> accion) {
    // Owned by the widget as its Qt child, and gone after the first paint.
    new cPrimerCuadro(widget, std::move(accion));
}
