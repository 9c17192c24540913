#include "export/SequenciaSagres.h"

namespace sagres {

// The writers that exist, one line per layout, under the layout's name. A layout that is not
// listed here is left out of the run.
const Escritores& EscritoresConstruidos() {
    static const Escritores escritores{};
    return escritores;
}

}  // namespace sagres
