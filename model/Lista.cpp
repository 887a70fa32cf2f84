#include "model/Lista.h"

// cLista is a template; this unit checks that its header stands on its own.
template class cLista<int>;
