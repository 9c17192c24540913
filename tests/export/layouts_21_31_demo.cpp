// The files of budget revenue, extra-budgetary receipts and payments and the treasury files on
// the demo data, written through the export screen for January and March, for the city hall and
// for the chamber, after the program's start-up fixes (which move the court's codes of the
// older extra-budgetary lines to COD_TCE).
#include <QStringList>
#include <optional>

#include "platform/sql/ClientDataset.h"
#include "screen_support.h"
#include "shell/AcertosPrincipal.h"
#include "shell/UHelp.h"
#include "tabela_codigos.h"

using namespace telatest;

namespace {

struct CasoDemo {
    const char* nome;
    int referencia;       // combo index: 0 January, 2 March
    const char* empresa;  // entity typed on the screen
    const char* prefixo;  // unit, month and year before each file name
    // Records each file must hold (a file not listed here must be empty).
    std::vector<std::pair<const char*, std::vector<QByteArray>>> arquivos;
};

QByteArray Pendencia(const char* conta, const char* seq, const char* grupo, const char* nome,
                     const char* data, const char* valor, const char* classe,
                     const char* documento) {
    return QByteArray("000000") + conta + seq + grupo + QByteArray(nome).leftJustified(150, ' ') +
           data + "00000000000" + valor + classe + documento + "000000";
}
QByteArray Receita(const char* codigo, const char* tipo, const char* valor, const char* unidade) {
    return QByteArray("000000") + codigo + tipo + valor + unidade + "001001" + "000000";
}
QByteArray Extra(const char* conta, const char* valor, const char* unidade, const char* codigo) {
    return QByteArray("000000") + QByteArray(conta).leftJustified(20, '0') + "1" + valor + unidade +
           codigo + "000000";
}
QByteArray Saldo(const char* conta, const char* valor, const char* classe) {
    return QByteArray("000000") + conta + valor + classe + "000000";
}

const char* const kArquivos[] = {"ReceitaOrcamentaria.txt", "ReceitaExtra.txt", "DespesaExtra.txt",
                                 "ConciliacaoBancaria.txt", "SaldoInicial.txt", "SaldoMensal.txt"};

const std::vector<QByteArray> kSaldoInicialPrefeitura{
    Saldo("000000580123", "0000000412350,27", "1"), Saldo("00000024117X", "0000000185000,00", "2"),
    Saldo("000000060315", "0000000097410,12", "3"), Saldo("000000304557", "0000000000000,00", "5"),
    Saldo("000000000000", "0000000000000,00", "1"),  // the cash account
};
const std::vector<QByteArray> kSaldoInicialCamara{
    Saldo("000000158760", "0000000048210,00", "1"),
    Saldo("000000388140", "0000000000000,00", "1"),
};

class DemoReceitasTesouraria : public TelaExportacao,
                               public ::testing::WithParamInterface<CasoDemo> {
protected:
    // The court's extra-budgetary expense codes, so that the demo's codes are checked too.
    void EscreveCodigosDespesaExtra() {
        QStringList codigos;
        for (int codigo :
             {51, 52, 53, 54, 55, 56, 57, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72})
            codigos << QString::number(20000000 + codigo);
        exporttest::EscreveTabelaDeCodigos(
            shell::RetornaCaminho("TD") + "ORVIK_DESPESAEXT_2015.XML", codigos,
            U8("DESPESA EXTRAORÇAMENTÁRIA"));
    }

    QList<QByteArray> Registros(const QString& nome) {
        QFile f(Pasta() + nome);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        const QByteArray c = f.readAll();
        QList<QByteArray> r;
        if (c.isEmpty()) return r;
        EXPECT_TRUE(c.endsWith("\r\n")) << nome.toStdString();
        for (const QByteArray& l : c.split('\n'))
            if (!l.isEmpty()) r << l.chopped(1);
        return r;
    }
};

TEST_P(DemoReceitasTesouraria, ArquivosDoMes) {
    const CasoDemo& c = GetParam();
    shell::AplicaAcertosIniciais(shell::dm->qrAux, shell::dm->qrAtualiza);
    EscreveCodigosDespesaExtra();
    // January shows the figure of the cash account's relationship first.
    std::optional<Vigia<TFrmHelp>> figura;
    if (c.referencia == 0) figura.emplace([](TFrmHelp& f) { f.accept(); });
    Escolhe(c.referencia, c.empresa);
    Gera();

    // No check stopped or questioned the run, and the revenue agrees with the journal.
    for (const QString& caixa : Caixas()) {
        EXPECT_FALSE(caixa.contains("Deseja")) << caixa.toStdString();
        EXPECT_FALSE(caixa.contains(U8("Receitas orçamentárias"))) << caixa.toStdString();
    }
    // None of these files found a problem in the demo data.
    SemErrosDos({21, 22, 23, 24, 29, 30, 31});

    const int larguras[] = {52, 63, 63, 220, 41, 41};
    for (int i = 0; i < 6; ++i) {
        const QString nome = QString::fromLatin1(c.prefixo) + kArquivos[i];
        SCOPED_TRACE(nome.toStdString());
        ASSERT_TRUE(QFile::exists(Pasta() + nome));
        const QList<QByteArray> registros = Registros(nome);
        for (const QByteArray& r : registros) EXPECT_EQ(r.size(), larguras[i]) << r.toStdString();
        std::vector<QByteArray> esperados;
        for (const auto& [arquivo, linhas] : c.arquivos)
            if (QString::fromLatin1(arquivo) == kArquivos[i]) esperados = linhas;
        if (esperados.empty()) {
            EXPECT_TRUE(registros.isEmpty());
        }
        // The demo's records (other areas' demo rows may add records of their own).
        for (const QByteArray& e : esperados)
            EXPECT_TRUE(registros.contains(e)) << "faltou: " << e.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Demo, DemoReceitasTesouraria,
    ::testing::Values(
        CasoDemo{
            "PrefeituraJaneiro",
            0,
            "1",
            "001101012018",
            {
                {"ReceitaOrcamentaria.txt",
                 {Receita("11125011000", "1", "0000000012450,80", "001101"),
                  Receita("17180121000", "1", "0000001250000,00", "001101"),
                  // The deduction for the education fund, sent as a receipt.
                  Receita("97180121000", "1", "0000000250000,00", "001101")}},
                {"ReceitaExtra.txt",
                 {Extra("218810102", "0000000018540,00", "001101", "10000069"),
                  Extra("218810101", "0000000009870,50", "001101", "10000055")}},
                {"DespesaExtra.txt",
                 {Extra("218810102", "0000000017980,00", "001101", "20000069"),
                  Extra("218810101", "0000000009870,50", "001101", "20000055"),
                  // A commitment carried over as processed, paid through its extra line.
                  Extra("532200000", "0000000002400,00", "001101", "20000064")}},
                {"ConciliacaoBancaria.txt",
                 {Pendencia("000000580123", "00000001", "2", "CHEQUE EMITIDO E NAO COMPENSADO",
                            "29012018", "0000000003450,00", "1", "1"),
                  Pendencia("000000580123", "00000002", "3", "TARIFA BANCARIA NAO CONTABILIZADA",
                            "31012018", "0000000000045,90", "1", "4")}},
                {"SaldoInicial.txt", kSaldoInicialPrefeitura},
                {"SaldoMensal.txt",
                 {Saldo("00000024117X", "0000000185000,00", "2"),
                  Saldo("000000580123", "0000001390920,27", "1"),
                  Saldo("000000060315", "0000000055610,12", "3"),
                  Saldo("000000000000", "0000000000550,00", "1")}},
            }},
        CasoDemo{
            "PrefeituraMarco",
            2,
            "1",
            "001101032018",
            {
                {"ReceitaOrcamentaria.txt",
                 // A reversal of property tax.
                 {Receita("11125011000", "2", "0000000000150,00", "001101"),
                  Receita("17210100000", "1", "0000000008730,25", "001101")}},
                {"ReceitaExtra.txt",
                 {Extra("218810102", "0000000018900,00", "001101", "10000069"),
                  Extra("218810101", "0000000010105,30", "001101", "10000055")}},
                {"DespesaExtra.txt",
                 {Extra("218810102", "0000000019020,00", "001101", "20000069"),
                  Extra("218810101", "0000000010105,30", "001101", "20000055"),
                  Extra("532200000", "0000000003600,00", "001101", "20000064")}},
                {"ConciliacaoBancaria.txt",
                 {Pendencia("000000580123", "00000001", "5", "DEPOSITO NAO CREDITADO PELO BANCO",
                            "30032018", "0000000002300,00", "1", "4")}},
                // SaldoInicial.txt: empty, the screen leaves the initial files out
                // after January.
                {"SaldoMensal.txt",
                 {Saldo("00000024117X", "0000000185000,00", "2"),
                  Saldo("000000304557", "0000000025000,00", "5"),
                  // With February's guarantee received (6,000.00) and given back (2,000.00).
                  Saldo("000000580123", "0000001384630,52", "1"),
                  // The health fund's account, overdrawn: written without sign.
                  Saldo("000000060315", "0000000022540,28", "3"),
                  Saldo("000000000000", "0000000001530,00", "1")}},
            }},
        CasoDemo{"CamaraJaneiro",
                 0,
                 "2",
                 "001102012018",
                 {
                     {"ReceitaExtra.txt",
                      {Extra("218810102", "0000000002310,00", "001102", "10000068")}},
                     {"DespesaExtra.txt",
                      {Extra("218810102", "0000000002310,00", "001102", "20000068")}},
                     {"ConciliacaoBancaria.txt",
                      {Pendencia("000000158760", "00000001", "4",
                                 "RENDIMENTO DE APLICACAO NAO CONTABILIZADO", "31012018",
                                 "0000000000012,40", "1", "4")}},
                     {"SaldoInicial.txt", kSaldoInicialCamara},
                     {"SaldoMensal.txt", {Saldo("000000158760", "0000000109400,00", "1")}},
                 }},
        CasoDemo{"CamaraMarco",
                 2,
                 "2",
                 "001102032018",
                 {
                     {"ReceitaExtra.txt",
                      {Extra("218810102", "0000000002310,00", "001102", "10000068")}},
                     {"DespesaExtra.txt",
                      {Extra("218810102", "0000000002310,00", "001102", "20000068")}},
                     {"ConciliacaoBancaria.txt",
                      {Pendencia("000000158760", "00000001", "2", "CHEQUE EMITIDO E NAO COMPENSADO",
                                 "28032018", "0000000001280,00", "1", "1")}},
                     // With February's guarantee received (1,500.00) and given back (800.00).
                     {"SaldoMensal.txt", {Saldo("000000158760", "0000000170640,00", "1")}},
                 }}),
    [](const auto& info) { return std::string(info.param.nome); });

// February's extra-budgetary files of the demo, after the start-up fixes: the deposits of the
// fixed account 3237 go with its substitute accounts (451120100 received, 351120100 given
// back), the chamber's carried-over commitment paid through its extra line (3211, processed)
// with 532200000, each with the code the line is related to; nothing is found wrong.
class DemoExtraFevereiro : public DemoReceitasTesouraria {};

TEST_F(DemoExtraFevereiro, ContasFixasComSeusCodigos) {
    shell::AplicaAcertosIniciais(shell::dm->qrAux, shell::dm->qrAtualiza);
    EscreveCodigosDespesaExtra();
    struct Caso {
        const char* empresa;
        const char* prefixo;
        std::vector<QByteArray> receitas;
        std::vector<QByteArray> despesas;
    };
    for (const Caso& c : {Caso{"1",
                               "001101022018",
                               {Extra("451120100", "0000000006000,00", "001101", "10000056")},
                               {Extra("351120100", "0000000002000,00", "001101", "20000056")}},
                          Caso{"2",
                               "001102022018",
                               {Extra("451120100", "0000000001500,00", "001102", "10000056")},
                               {Extra("351120100", "0000000000800,00", "001102", "20000056"),
                                Extra("532200000", "0000000003150,00", "001102", "20000063")}}}) {
        SCOPED_TRACE(c.empresa);
        QDir(Pasta()).removeRecursively();
        QDir().mkpath(Pasta());
        Escolhe(1, c.empresa);
        Gera();
        SemErrosDos({22, 23, 24});
        const QString prefixo = QString::fromLatin1(c.prefixo);
        const QList<QByteArray> receitas = Registros(prefixo + "ReceitaExtra.txt");
        const QList<QByteArray> despesas = Registros(prefixo + "DespesaExtra.txt");
        for (const QByteArray& e : c.receitas)
            EXPECT_TRUE(receitas.contains(e)) << "faltou: " << e.toStdString();
        for (const QByteArray& e : c.despesas)
            EXPECT_TRUE(despesas.contains(e)) << "faltou: " << e.toStdString();
    }
}

}  // namespace
