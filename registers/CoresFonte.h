#pragma once

#include "registers/GradeRelacao.h"

// Colours of the grids of the family's sources-of-funds screen and its picker:
// stripes by record number and one highlight, black letters.
namespace cores_fonte {

inline grade_relacao::Cores Celula(int linha, int, QStyle::State estado) {
    if (grade_relacao::Destacada(estado)) return {QColor(0xF7, 0xDE, 0x9C)};
    return {grade_relacao::Listrado(linha + 1, QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF))};
}

}  // namespace cores_fonte
