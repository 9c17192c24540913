#include "reports/PlanilhaAnual.h"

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
