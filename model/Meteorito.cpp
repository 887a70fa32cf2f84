/*
 * Ties cMeteorito to its class name in a namespace-scope object.
 */
#include "model/Meteorito.h"

#include "model/SerializacionUtils.h"

namespace {
const tRegistroVolador<cMeteorito> kRegistro("cMeteorito");
}
