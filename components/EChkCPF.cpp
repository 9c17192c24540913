#include "components/EChkCPF.h"

namespace {

// First check digit: digits 1 to 9 weighted 1 to 9; second: digits 1 to 10 weighted 0 to 9.
constexpr int kPesos1[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr int kPesos2[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

}  // namespace

TEvCheckCPF::TEvCheckCPF(QObject* owner) : TEvCheckDocumento({kPesos1, kPesos2}, owner) {}
