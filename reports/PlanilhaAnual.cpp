/*
 * Shared steps for the yearly spreadsheet dialogs: checking the inputs, choosing the file, writing
 * the sheet under the wait box, and reporting success. GeraArquivo ties them together. Gera shows
 * the wait box, calls the load step to get a row count for the gauge, then calls the write step.
 * Grava walks the dataset once and writes each column according to its Tipo. dados.close and the
 * success message come only after Gera returns normally.
 */
#include "reports/PlanilhaAnual.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>

#include "components/EDateEd.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/Linhas.h"
#include "platform/xlsx/Workbook.h"
#include "shell/UAguardeVista.h"
#include "shell/f_Aguarde.h"

namespace dlg = platform::dialogs;

QString PlanilhaAnual::NomeArquivo(const QString& nome) {
    // For example, "dados.XLS" becomes "dados.XLSx", "dados.xlsx" stays as it is, and "dados"
    // becomes "dados.xlsx".
    if (nome.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) return nome;
    if (nome.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) return nome + u'x';
    return nome + QStringLiteral(".xlsx");
}

QString PlanilhaAnual::FormataInsmf(const QString& insmf) {
    QString d;
    // Keeps digits only, so "123.456.789-01" and "12345678901" both become "123.456.789-01".
    for (QChar c : insmf)
        if (c >= u'0' && c <= u'9') d += c;
    if (d.size() == 11)
        return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    if (d.size() == 14)
        return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' +
               d.mid(12, 2);
    return {};
}

bool PlanilhaAnual::Verifica(const QLineEdit& caminho, TEvDateEdit& inicio, TEvDateEdit& fim) {
    if (caminho.text().trimmed().isEmpty()) {
        dlg::show(QApplication::applicationName(),
                  QString::fromUtf8("Caminho do Arquivo não Informado ou Inválido."),
                  dlg::Icon::Warning);
        return false;
    }
    const std::pair<TEvDateEdit*, const char*> datas[] = {{&inicio, "Data Inicial Inválida!"},
                                                          {&fim, "Data Final Inválida!"}};
    // The date checks run in table order and stop at the first empty date, so the start date is
    // reported before the end date.
    for (const auto& [edit, texto] : datas) {
        if (!edit->DateEmpty()) continue;
        dlg::show(QApplication::applicationName(), QString::fromUtf8(texto), dlg::Icon::Error);
        edit->setFocus();
        return false;
    }
    return true;
}

void PlanilhaAnual::ConfereOrdem(TEvDateEdit& inicio, TEvDateEdit& fim) {
    // Only two dates can be out of order.
    if (inicio.DateEmpty() || fim.DateEmpty() || inicio.DateValue() <= fim.DateValue()) return;
    dlg::show(QApplication::applicationName(),
              QString::fromUtf8("A Data Inicial não deve ser posterior a Data Final"),
              dlg::Icon::None);
    inicio.setFocus();
}

bool PlanilhaAnual::NavegaDatas(QWidget& edit, const QEvent& evento) {
    // The type is checked before the cast to QKeyEvent, and any other event is left to the edit.
    if (evento.type() != QEvent::KeyPress) return false;
    const int tecla = static_cast<const QKeyEvent&>(evento).key();
    const bool proximo = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down;
    if (!proximo && tecla != Qt::Key_Up) return false;
    // The next (or previous) control of the tab order that takes the focus.
    for (QWidget* w = proximo ? edit.nextInFocusChain() : edit.previousInFocusChain();
         w && w != &edit; w = proximo ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w->isEnabled() && w->isVisibleTo(edit.window()) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(proximo ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    // The key counts as taken even when no control was found, so the edit does not also handle it.
    return true;
}

QString PlanilhaAnual::SalvarComo(QWidget* dono) {
    return QFileDialog::getSaveFileName(dono, QString(), QString(),
                                        QStringLiteral("Arquivos XLSX (*.xlsx)"));
}

void PlanilhaAnual::Sucesso(const QString& arquivo) {
    dlg::show(QApplication::applicationName(),
              QStringLiteral("Arquivo Criado com Sucesso:\r\r") + arquivo, dlg::Icon::Information);
}

void PlanilhaAnual::Gera(const std::function<int()>& carrega,
                         const std::function<void(const std::function<void()>&)>& grava) {
    // A local wait box is destroyed on every exit from Gera, including an exception from carrega
    // or grava.
    TfrmAguardeVista espera;
    espera.show();
    espera.lblCaption->setText(QStringLiteral("Carregando Dados...\n Pode demorar."));
    paintNow(*espera.Img);
    const int linhas = carrega();
    // The row count becomes the gauge's maximum, and grava's callback adds one per row. After 250
    // rows the gauge is at 250 of 250.
    espera.PROGRESS->setMaxValue(linhas);
    espera.lblCaption->setText(QStringLiteral("Gerando Planilha..."));
    paintNow(*espera.Img);
    grava([&espera] { espera.PROGRESS->Add(1); });
}

void PlanilhaAnual::GeraArquivo(const QString& arquivo, const std::function<void()>& prepara,
                                platform::sql::ClientDataset& dados,
                                std::span<const Coluna> colunas) {
    Gera(
        [&] {
            prepara();
            return dados.recordCount();
        },
        [&](const std::function<void()>& avanca) { Grava(dados, arquivo, colunas, avanca); });
    // Close and the message run only when Gera returned without throwing.
    dados.close();
    Sucesso(arquivo);
}

void PlanilhaAnual::Grava(platform::sql::Dataset& dados, const QString& arquivo,
                          std::span<const Coluna> colunas, const std::function<void()>& avanca) {
    const platform::xlsx::Estilo data{false, QStringLiteral("dd/mm/yyyy")};
    const platform::xlsx::Estilo valor{false, QStringLiteral("#,##0.00")};
    platform::xlsx::Workbook livro(arquivo, {});
    // Cells are 1-based: the headings fill row 1 from column 1, and data rows start at row 2.
    int c = 1;
    for (const Coluna& col : colunas) livro.Texto(1, c++, QString::fromLatin1(col.titulo));

    const auto campo = [&dados](const char* nome) {
        return dados.fieldByName(QString::fromLatin1(nome));
    };
    int r = 2;
    for (dados.first(); !dados.eof(); dados.next()) {
        c = 1;
        for (const Coluna& col : colunas) {
            switch (col.tipo) {
                case Tipo::Texto:
                    livro.Texto(r, c, campo(col.campo).asString());
                    break;
                case Tipo::Historico:
                    livro.Texto(r, c,
                                platform::text::RemoveQuebraLinha(campo(col.campo).asString()));
                    break;
                case Tipo::Insmf:
                    livro.Texto(r, c, FormataInsmf(campo(col.campo).asString()));
                    break;
                case Tipo::Entre: {
                    const QString t = campo(col.campo).asString();
                    // A blank text leaves the cell empty. "abc" is written as " abc ".
                    if (!t.trimmed().isEmpty()) livro.Texto(r, c, u' ' + t + u' ');
                    break;
                }
                case Tipo::Fonte:
                    // This column ignores col.campo and always reads the three FON fields.
                    livro.Texto(r, c,
                                campo("FONINDUSO").asString() + u'_' +
                                    campo("FONGRUPO").asString() + u'_' +
                                    campo("FONCODIGO").asString());
                    break;
                case Tipo::Endereco: {
                    QStringList pecas;
                    // This column ignores col.campo. The seven pieces are joined even when empty,
                    // so an address with no complement shows ", ," in its place.
                    for (const char* nome :
                         {"ENDER", "NUMERO", "BAIRRO", "COMPL", "CEP", "CEPCI", "UF"})
                        pecas << campo(nome).asString();
                    livro.Texto(r, c, pecas.join(QStringLiteral(", ")));
                    break;
                }
                case Tipo::DataSe:
                    // A zero amount in col.quando leaves the cell empty. Otherwise control falls
                    // through to the Data case and writes the date.
                    if (campo(col.quando).asMoney().isZero()) break;
                    [[fallthrough]];
                case Tipo::Data:
                    livro.Data(r, c, campo(col.campo).asDate(), data);
                    break;
                case Tipo::Valor:
                    livro.Numero(r, c, campo(col.campo).asMoney().toDouble(), valor);
                    break;
                case Tipo::Inteiro:
                    livro.Inteiro(r, c, campo(col.campo).asInteger());
                    break;
            }
            ++c;
        }
        ++r;
        // Called once per written row, after the row's last column.
        avanca();
    }
    // Fecha is reached only after every row is written.
    livro.Fecha();
}
