#include "components/EChkCNPJ.h"

namespace {

// First check digit: digits 1 to 12; second: digits 1 to 13 (the first check digit as
// written). Weights rise from the left and wrap from 9 back to 2.
constexpr int kPesos1[] = {6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr int kPesos2[] = {5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};

}  // namespace

TEvCheckCNPJ::TEvCheckCNPJ(QObject* owner) : TEvCheckDocumento({kPesos1, kPesos2}, owner) {}
