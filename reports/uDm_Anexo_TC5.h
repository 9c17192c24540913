#pragma once

#include "platform/report/Report.h"
#include "reports/TdmAnexoRestos.h"

// TABELA V-A: the commitments of the exercise still to pay, processed and not
// processed, by function, entity and kind of resource.
class TdmAnexo_TC5A : public TdmAnexoRestos {
public:
    using TdmAnexoRestos::TdmAnexoRestos;
    platform::report::Report Relatorio;
    void imprime();
};

// TABELA V-B: the same for the social-security fund, in one list.
class TdmAnexo_TC5B : public TdmAnexoRestos {
public:
    using TdmAnexoRestos::TdmAnexoRestos;
    platform::report::Report Relatorio;
    void imprime();
};

// TABELA V-C: the commitments of earlier exercises still to pay.
class TdmAnexo_TC5C : public TdmAnexoRestos {
public:
    using TdmAnexoRestos::TdmAnexoRestos;
    platform::report::Report Relatorio;
    void imprime();
};

// TABELA V-D: the same for the social-security fund, in one list.
class TdmAnexo_TC5D : public TdmAnexoRestos {
public:
    using TdmAnexoRestos::TdmAnexoRestos;
    platform::report::Report Relatorio;
    void imprime();
};

// TABELAS VI-A and VI-B: the commitments of earlier exercises paid (VI-A) or
// cancelled (VI-B) in the exercise up to the end of the month.
class TdmAnexo_TC6 : public TdmAnexoRestos {
public:
    using TdmAnexoRestos::TdmAnexoRestos;
    platform::report::Report Relatorio6A;
    platform::report::Report Relatorio6B;
    void imprime6A();
    void imprime6B();
};
