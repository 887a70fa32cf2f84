#pragma once
// A serial text as the readers take it: a view into a text that was indexed once, tag by tag, so
// that every element an object looks for is found at once from its tag, and every nested object
// reads a view of its parent's text, never a copy. Reading a text is then linear in its length,
// however its closing tags were edited.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Where one tag name stands in an indexed text: offsets from the text's start, ascending.
struct tApariciones {
    /// Every "<t>".
    std::vector<std::uint32_t> aAperturas;
    /// Every "<t" followed by a blank, where an attribute may follow.
    std::vector<std::uint32_t> aAperturasConAtributo;
    /// Every "</t>".
    std::vector<std::uint32_t> aCierres;
};

/// Every tag of a text, found in one pass over it. Names that end in a digit (the numbered items of
/// a list, which the list indexes itself), names of more than kLargoMaximo characters, names past
/// the first kNombresMaximos distinct ones and texts of 4 GiB or more are not indexed: mCubre tells.
class cIndiceEtiquetas {
public:
    /// Indexes `texto`, which must outlive the index.
    explicit cIndiceEtiquetas(std::string_view texto);
    /// Not copyable: the names look into the text and the lists are large.
    cIndiceEtiquetas(const cIndiceEtiquetas&) = delete;
    /// Not assignable, for the same reason.
    cIndiceEtiquetas& operator=(const cIndiceEtiquetas&) = delete;

    /// The text indexed.
    std::string_view mTexto() const { return aTexto; }
    /// True when the places of `etiqueta` are all known: then mBuscar is the whole truth about it.
    bool mCubre(std::string_view etiqueta) const;
    /// The places of `etiqueta`; null when it never occurs (or is not covered).
    const tApariciones* mBuscar(std::string_view etiqueta) const;

    /// Longest name indexed.
    static constexpr std::size_t kLargoMaximo = 64;
    /// Most distinct names indexed: a text of the game holds a few dozen.
    static constexpr std::size_t kNombresMaximos = 4096;

private:
    struct tRanura {
        std::string_view aNombre;
        std::uint32_t aLista = 0;
    };
    /// The slot of `nombre`, whose hash is `hash`: its own, or the empty one where it would go.
    std::size_t mRanura(std::string_view nombre, std::uint64_t hash) const;
    /// The places of `nombre`, made the first time it is met; null once the names are all taken.
    tApariciones* mAnotar(std::string_view nombre, std::uint64_t hash);
    void mCrecer();

    std::string_view aTexto;
    bool aCompleto = true;
    std::vector<tRanura> aRanuras;
    std::vector<tApariciones> aListas;
};

/// What every reader of a serial text takes: a view of an indexed text, with its index.
class cTextoSerial {
public:
    /// A text of its own, indexed now: every reader also takes a plain string. `texto` must outlive this.
    cTextoSerial(const std::string& texto);  // NOLINT(google-explicit-constructor)
    /// A text of its own given as characters, indexed now.
    cTextoSerial(const char* texto);  // NOLINT(google-explicit-constructor)
    /// A text of its own given as a view, indexed now.
    explicit cTextoSerial(std::string_view texto);
    /// A piece of `entero`'s text (a nested element's group), sharing its index; `entero` must outlive it.
    cTextoSerial(const cTextoSerial& entero, std::string_view pieza);
    /// Not copyable: a piece is made from its whole by the constructor above.
    cTextoSerial(const cTextoSerial&) = delete;
    /// Not assignable.
    cTextoSerial& operator=(const cTextoSerial&) = delete;

    /// The text itself.
    std::string_view mVista() const { return aVista; }
    /// The index of the whole this text is a piece of; null when the whole could not be indexed.
    const cIndiceEtiquetas* mIndice() const { return aIndice; }
    /// Where this text starts in the whole that was indexed.
    std::size_t mDesplazamiento() const { return std::size_t(aVista.data() - aIndice->mTexto().data()); }

private:
    std::string_view aVista;
    std::unique_ptr<const cIndiceEtiquetas> aPropio;
    const cIndiceEtiquetas* aIndice = nullptr;
};
