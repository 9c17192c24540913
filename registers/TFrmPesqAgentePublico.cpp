/*
 * Gives the political-agent picker its title, its four columns and the statement each search runs.
 * Code mode binds an integer parameter, and the two name modes hand the filter to
 * funcoes::FiltroLike, with Contem marked by a leading ";". Blank text lists every agent, and
 * results are always ordered by code.
 */
#include "registers/TFrmPesqAgentePublico.h"

#include "shell/funcoes.h"

TFrmPesqAgentePublico::TFrmPesqAgentePublico(QWidget* parent)
    : TFrmPesquisaCadastro(parent, QString::fromUtf8("Pesquisa de Agentes Políticos"),
                           {{"COD", 50}, {{}, 110}, {{}, 300}, {{}, 170}}) {}

TFrmPesquisaCadastro::Consulta TFrmPesqAgentePublico::MontaConsulta(Modo modo,
                                                                    const QString& texto) const {
    Consulta c;
    // The CASE turns the stored type digit into a label; a TIPO outside '1' to '6' gives NULL.
    c.sql =
        "SELECT CODIGO, CPF, NOME, CASE TIPO WHEN '1' THEN 'PREFEITO' WHEN '2' THEN "
        "'VICE-PREFEITO' WHEN '3' THEN 'VEREADOR' WHEN '4' THEN 'VEREADOR-PRESIDENTE' WHEN '5' "
        "THEN 'SECRETARIO MUNICIPAL' WHEN '6' THEN 'OUTROS' END AS TIPO FROM MALDO_AGENTEPOLITICO";
    // Text that is blank after trimming adds no WHERE, so every row is listed.
    const QString t = texto.trimmed();
    if (!t.isEmpty()) {
        c.sql += " WHERE ";
        if (modo == Codigo) {
            // A code is a whole number; any other text finds nothing.
            bool ok = false;
            const int codigo = t.toInt(&ok);
            if (ok) {
                c.sql += "CODIGO = :CODIGO ";
                c.params.emplace_back("CODIGO", codigo);
            } else {
                // The WHERE stays valid but matches no row: for example "12a" fails toInt and the
                // grid comes back empty, not with an error.
                c.sql += "1 = 0 ";
            }
        } else {
            // The name filter gets the text as typed, not trimmed; the ";" prefix is how Contem is
            // passed to FiltroLike.
            c.sql += funcoes::FiltroLike("NOME", modo == Contem ? ";" + texto : texto);
        }
    }
    c.sql += " ORDER BY CODIGO ";
    return c;
}
