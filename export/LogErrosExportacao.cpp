/*
 * Keeps the export's error log, a client dataset saved as an XML file: RecriaLogErros defines its
 * fields and starts each run with an empty file, GravaLogErros writes the filled rows back, and
 * PreparaRelatorioErros binds the same dataset to the printed report.
 */
#include "export/LogErrosExportacao.h"

#include <QFile>

#include "platform/ProgramFolder.h"
#include "platform/report/Report.h"
#include "platform/sql/ClientDataset.h"

namespace sagres {

using platform::sql::FieldDef;
using platform::sql::FieldType;

QString ArquivoLogErros() { return platform::writableProgramFile(QStringLiteral("LOG_ERROS.XML")); }

void DefineCamposLogErros(platform::sql::ClientDataset& log) {
    log.close();
    auto campo = [](const char* nome, FieldType tipo, int tamanho, const char* titulo) {
        FieldDef f;
        f.name = QString::fromLatin1(nome);
        f.type = tipo;
        f.size = tamanho;
        f.displayLabel = QString::fromUtf8(titulo);
        return f;
    };
    std::vector<FieldDef>& defs = log.fieldDefs();
    defs.clear();
    defs.push_back(campo("SEQ", FieldType::Integer, 0, "SEQ"));
    defs.push_back(campo("STATUS", FieldType::String, 1, "..."));
    defs.push_back(campo("TIPO", FieldType::String, 60, "TIPO"));
    defs.push_back(campo("ID", FieldType::String, 60, "CHAVE"));
    defs.push_back(campo("ERRO", FieldType::String, 256, "ERRO"));
    defs.push_back(campo("SOLUCAO", FieldType::Memo, 0, "SOLUCAO"));
    FieldDef corrigir = campo("CORRIGIR", FieldType::String, 250, "SOLUÇÃO");
    corrigir.calculated = true;
    defs.push_back(corrigir);
    // Recomputed for each record; left(250) matches the field size, so a 300-character SOLUCAO
    // shows its first 250.
    log.onCalcFields = [](platform::sql::ClientDataset& ds) {
        ds.fieldByName(QStringLiteral("CORRIGIR"))
            .setValue(ds.fieldByName(QStringLiteral("SOLUCAO")).asString().left(250));
    };
}

void RecriaLogErros(platform::sql::ClientDataset& log, const QString& arquivo) {
    // A file that exists but cannot be deleted stops the rebuild with std::runtime_error before
    // the dataset is touched.
    if (QFile::exists(arquivo) && !QFile::remove(arquivo))
        throw std::runtime_error(
            QStringLiteral("Não foi possível apagar o arquivo %1").arg(arquivo).toStdString());
    DefineCamposLogErros(log);
    // createDataSet needs the definitions set just above; saving at once leaves an empty log on
    // disk from the start of the run.
    log.createDataSet();
    log.saveToFile(arquivo);
}

void GravaLogErros(const platform::sql::ClientDataset& log, const QString& arquivo) {
    // An inactive dataset writes nothing, so the file keeps what was last saved there.
    if (log.active()) log.saveToFile(arquivo);
}

void PreparaRelatorioErros(platform::report::Report& relatorio, platform::sql::ClientDataset& log) {
    relatorio.loadLayout(QStringLiteral(":/forms/export/RelatorioErrosExportacao.json"));
    relatorio.setPipeline(QStringLiteral("ppXML_Erros"), log);
}

}  // namespace sagres
