#include "model/Lector.h"

bool cLector::mIntentar(const std::string& patron, const char* palabras) {
    try {
        aExpresion.mFijar(patron);
        return aExpresion.mEjecutar(aTexto.mVista());
    } catch (const ERegExpr& e) {
        mFallaDelMotor(palabras, e);
    }
}

std::string_view cLector::mBuscar(const std::string& patron, const char* palabras, const std::string& noEncontrado) {
    if (!mIntentar(patron, palabras)) throw ESerializacion(noEncontrado);
    return mGrupo(1);
}

bool cLector::mIntentarElemento(eElemento forma, std::string_view etiqueta, const char* palabras) {
    try {
        return aExpresion.mBuscarElemento(forma, etiqueta, aTexto);
    } catch (const ERegExpr& e) {
        mFallaDelMotor(palabras, e);
    }
}

std::string_view cLector::mElemento(eElemento forma, std::string_view etiqueta, const char* palabras,
                                    const std::string& noEncontrado) {
    if (!mIntentarElemento(forma, etiqueta, palabras)) throw ESerializacion(noEncontrado);
    return mGrupo(1);
}

namespace {
/// The not-found message of a number element, built only when the element is missing.
[[noreturn]] void NoEncontrado(const char* mensaje) { throw ESerializacion(mensaje); }
}  // namespace

long double cLector::mReal(std::string_view etiqueta, const char* palabras, const char* noEncontrado) {
    // The usual case: the element read next is the one written next, right where the last one ended;
    // its number is then converted as it is found.
    std::size_t apertura;
    tRealAlAbrir real;
    if (aTexto.mAlCursor(etiqueta, apertura) &&
        RealAlAbrir(aTexto.mVista(), etiqueta, apertura, real, aTexto.mEntero())) {
        aTexto.mLeido(etiqueta, apertura, real.aFin);
        return real.aNumero.aBreve ? ValorBreve(real.aNumero) : ConvertirRealGeneral(real.aTexto);
    }
    if (!mIntentarElemento(eElemento::kReal, etiqueta, palabras)) NoEncontrado(noEncontrado);
    return ConvertirReal(mGrupo(1));
}

std::int32_t cLector::mEnteroDeForma(eElemento forma, std::string_view etiqueta, const char* palabras,
                                     const char* noEncontrado) {
    // As a real: the element written next, where the last one ended, is taken there, with the
    // match the search would give.
    std::size_t apertura;
    tGrupos g;
    const std::string_view vista = aTexto.mVista();
    if (aTexto.mAlCursor(etiqueta, apertura) && NumeroAlAbrir(vista, forma, etiqueta, apertura, g)) {
        aTexto.mLeido(etiqueta, apertura, g.aHasta[0]);
        return ConvertirEntero(vista.substr(g.aDesde[1], g.aHasta[1] - g.aDesde[1]));
    }
    if (!mIntentarElemento(forma, etiqueta, palabras)) NoEncontrado(noEncontrado);
    return ConvertirEntero(mGrupo(1));
}

std::int32_t cLector::mEntero(std::string_view etiqueta, const char* palabras, const char* noEncontrado) {
    return mEnteroDeForma(eElemento::kEntero, etiqueta, palabras, noEncontrado);
}

std::int32_t cLector::mCuenta(std::string_view etiqueta, const char* palabras, const char* noEncontrado) {
    return mEnteroDeForma(eElemento::kCuenta, etiqueta, palabras, noEncontrado);
}

namespace {
thread_local int gProfundidad = 0;
}

cLector::tNivel::tNivel() {
    if (gProfundidad >= kProfundidadMaxima)
        throw ESerializacion("Se excedio la profundidad maxima de objetos anidados (" +
                             std::to_string(kProfundidadMaxima) + ")");
    ++gProfundidad;
}

cLector::tNivel::~tNivel() { --gProfundidad; }

void cLector::mLeidoAnidado(std::string_view etiqueta, const cTextoSerial& pieza) const {
    const std::string_view todo = mGrupo(0), vista = aTexto.mVista();
    const auto inicio = std::size_t(todo.data() - vista.data());
    aTexto.mLeidoAnidado(etiqueta, inicio, inicio + todo.size(), pieza);
}

std::string cLector::mEnvolver(const char* palabras, const ESerializacion& interior) const {
    return std::string(aClase) + ": Error al deserializar " + palabras + ": " + interior.mMensaje();
}

void cLector::mFallaDelMotor(const char* palabras, const ERegExpr& error) const {
    // Vectors report engine errors without naming the element.
    const std::string elemento = *palabras ? std::string("al extraer ") + palabras + " " : std::string();
    throw ESerializacion(std::string(aClase) + ": Error " + elemento +
                         "utilizando expresiones regulares: " + error.mMensaje());
}
