// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Boxes and file dialogs answered from a script: what the window asked is recorded, and
// each question takes the next prepared answer (No, and a cancelled dialog, when none is left).

#include "app/Dialogos.h"

#include <QList>
#include <QStringList>
#include <deque>

/// The scripted stand-in for the real boxes and dialogs.
class cDialogosGuion : public iDialogos {
public:
    /// Every message shown, in order.
    QStringList aMensajes;
    /// Every confirmation asked, in order.
    QStringList aPreguntas;
    /// Every file dialog opened, in order.
    QList<tDialogoArchivo> aDialogosArchivo;
    /// For each file dialog: true for a save dialog.
    QList<bool> aGuardados;
    /// The answers to the next confirmations (true: Yes).
    std::deque<bool> aRespuestas;
    /// The files the next file dialogs choose (nothing: cancelled).
    std::deque<std::optional<QString>> aArchivos;
    /// Every list offered to choose from, in order.
    QList<QStringList> aListas;
    /// The choices of the next lists (nothing: cancelled).
    std::deque<std::optional<int>> aElecciones;

    /// Records the message.
    void mMensaje(const QString& texto) override { aMensajes << texto; }
    /// Records the question; the next answer, No when none is left.
    bool mConfirmar(const QString& texto) override {
        aPreguntas << texto;
        return Siguiente(aRespuestas, false);
    }
    /// Records the dialog; the next file, cancelled when none is left.
    std::optional<QString> mArchivoAbrir(const tDialogoArchivo& dialogo) override { return mArchivo(dialogo, false); }
    /// Records the dialog; the next file, cancelled when none is left.
    std::optional<QString> mArchivoGuardar(const tDialogoArchivo& dialogo) override { return mArchivo(dialogo, true); }

    /// Records the list; the next choice, cancelled when none is left.
    std::optional<int> mElegir(const QString&, const QStringList& opciones) override {
        aListas << opciones;
        return Siguiente(aElecciones, std::optional<int>());
    }

    /// Forgets what was asked so far.
    void mOlvidar() {
        aMensajes.clear();
        aPreguntas.clear();
        aDialogosArchivo.clear();
        aGuardados.clear();
    }

private:
    template <typename T>
    static T Siguiente(std::deque<T>& cola, T siNoHay) {
        if (!cola.empty()) {
            siNoHay = std::move(cola.front());
            cola.pop_front();
        }
        return siNoHay;
    }
    std::optional<QString> mArchivo(const tDialogoArchivo& dialogo, bool guardar) {
        aDialogosArchivo << dialogo;
        aGuardados << guardar;
        return Siguiente(aArchivos, std::optional<QString>());
    }
};
