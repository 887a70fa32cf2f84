// SPDX-FileCopyrightText: 2026 The Vorteza developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Root of everything the game writes to a file, and the game's exception family.

#include "model/TextoSerial.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

/// Every error the game raises itself; carries the text shown to the player.
class EJuego : public std::exception {
public:
    /// Builds the error with the message the player will read.
    explicit EJuego(std::string mensaje) : aMensaje(std::move(mensaje)) {}
    /// The message, as it is shown.
    const char* what() const noexcept override { return aMensaje.c_str(); }
    /// The message, as it is shown.
    const std::string& mMensaje() const noexcept { return aMensaje; }

private:
    std::string aMensaje;
};

/// A serial text could not be read; the message names the class and element at every level.
class ESerializacion : public EJuego {
public:
    /// Built with the message the player will read.
    using EJuego::EJuego;
};

/// A number that matched its pattern but does not fit its type (not a reading error).
class EConversion : public EJuego {
public:
    /// Built with the message the player will read.
    using EJuego::EJuego;
};

/// Selects the constructors that build an object empty, ready to read a serial text.
struct tVacio {};

/// Root of every persistent model class: holds the six hex digit id.
class cObjetoPersistente {
public:
    /// Draws a fresh id, unique among live objects.
    cObjetoPersistente();
    /// No id yet: the object is about to read one from a text.
    explicit cObjetoPersistente(tVacio) noexcept {}
    /// A copy is a new object: it draws its own id.
    cObjetoPersistente(const cObjetoPersistente&);
    /// Assignment copies state, never the id.
    cObjetoPersistente& operator=(const cObjetoPersistente&) { return *this; }
    /// Gives the id back so it can be drawn again.
    virtual ~cObjetoPersistente();

    /// Replaces `texto` with the object's complete serial text.
    void mSerializar(std::string& texto) const;
    /// The object's complete serial text.
    std::string mSerializar() const;
    /// Appends the object's complete serial text to `salida`; each class appends its parent's first.
    virtual void mEscribirEn(std::string& salida) const;
    /// Reads the object's state from its serial text; throws ESerializacion on failure.
    virtual void mDesSerializar(const cTextoSerial& texto);
    /// The most-derived class name, as written in files ("cVector", "cMeteorito"...).
    virtual const char* mNombreClase() const = 0;

    /// Draws a fresh id and only then gives the old one back: the ids that replacing this object
    /// by a new one would leave, for objects that are kept in place instead.
    void mRenovarId();

    /// A copy of the id text (empty while an empty object has read none).
    std::string mId() const;
    /// True when both ids are the same text.
    bool mMismoId(const cObjetoPersistente& otro) const;
    /// The id's six characters packed in one number, equal for two objects exactly when mMismoId;
    /// 0 while the object holds no id.
    std::uint64_t mClaveId() const noexcept;

    /// Number of ids held now by live objects (drawn or read).
    static std::size_t mIdsVivos();

private:
    enum : std::uint8_t { kSinId, kDibujado, kLeido };
    void mSoltarId() noexcept;
    void mTomarIdLeido(std::string_view id);
    void mTomarIdDibujado(std::uint32_t numero) noexcept;
    std::uint32_t mNumero() const noexcept { return aId & 0xFFFFFFu; }
    std::uint8_t mEstado() const noexcept { return std::uint8_t(aId >> 30); }
    /// The six characters of the id, as they were drawn or read.
    void mTextoId(char* destino) const noexcept;
    /// The id element mEscribirEn appends, written at `destino`, which has room for 16 characters;
    /// returns its length. The writer of elements puts it among the others (cEscritor::mId).
    std::size_t mElementoId(char* destino) const noexcept;
    friend class cEscritor;

    // The id in one word, so that a vector's numbers follow its header with no padding: the number
    // (24 bits), which of its six digits were read as lower-case letters (6 bits) and the state (2 bits).
    std::uint32_t aId = 0;
};
