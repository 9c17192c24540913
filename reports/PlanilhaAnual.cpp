#include "reports/PlanilhaAnual.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>

#include "components/EDateEd.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/UAguardeVista.h"
#include "shell/f_Aguarde.h"

namespace dlg = platform::dialogs;

QString PlanilhaAnual::NomeArquivo(const QString& nome) {
    if (nome.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) return nome;
    if (nome.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) return nome + u'x';
    return nome + QStringLiteral(".xlsx");
}

QString PlanilhaAnual::FormataInsmf(const QString& insmf) {
    QString d;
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
    for (const auto& [edit, texto] : datas) {
        if (!edit->DateEmpty()) continue;
        dlg::show(QApplication::applicationName(), QString::fromUtf8(texto), dlg::Icon::Error);
        edit->setFocus();
        return false;
    }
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
    TfrmAguardeVista espera;
    espera.show();
    espera.lblCaption->setText(QStringLiteral("Carregando Dados...\n Pode demorar."));
    paintNow(*espera.Img);
    const int linhas = carrega();
    espera.PROGRESS->setMaxValue(linhas);
    espera.lblCaption->setText(QStringLiteral("Gerando Planilha..."));
    paintNow(*espera.Img);
    grava([&espera] { espera.PROGRESS->Add(1); });
}
