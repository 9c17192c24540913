#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include "platform/sql/ClientDataset.h"

namespace exporttest {

// Writes one of the audit court's code tables (CODIGO and DESCRICAO, fixed texts of 256) to
// `arquivo`, replacing it, one row per code.
inline void EscreveTabelaDeCodigos(const QString& arquivo, const QStringList& codigos,
                                   const QString& descricao) {
    platform::sql::ClientDataset t;
    for (const char* nome : {"CODIGO", "DESCRICAO"}) {
        platform::sql::FieldDef f;
        f.name = QString::fromLatin1(nome);
        f.type = platform::sql::FieldType::String;
        f.size = 256;
        t.addField(f);
    }
    t.createDataSet();
    for (const QString& c : codigos) {
        t.append();
        t.fieldByName("CODIGO").setValue(c.leftJustified(256));
        t.fieldByName("DESCRICAO").setValue(descricao.leftJustified(256));
        t.post();
    }
    QFile::remove(arquivo);
    t.saveToFile(arquivo);
}

}  // namespace exporttest
