// The annex screen's period rules and guards, with stand-in runners that record what each
// row hands over.
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QStyleOptionTitleBar>
#include <stdexcept>

#include "anexos_support.h"
#include "app/TelasRelatorios.h"

using namespace anexostest;
using Pedido = TfrmPE_ANEXOS::Pedido;

namespace {

// How the user sets the period before the click.
struct Passo {
    enum Tipo { Mes, Inicio, Fim, LimpaAmbas } tipo;
    const char* valor;  // the date typed, or the month index
};

struct CasoPeriodo {
    const char* nome;
    std::vector<Passo> passos;
    int linha;
    // What the row got; an empty DTAINICIO and a box means it did not run.
    const char* dtaInicio;
    const char* dtaFim;
    int formTag;
    const char* mes;
    const char* caixa;  // "caption|text" of the box shown, "" for none
};

void PrintTo(const CasoPeriodo& c, std::ostream* os) { *os << c.nome; }

const char* const kReverso =
    "ORVIK|Data final : 10/03/2018é menor que data inicial : 20/03/2018\r\r** Verifique período "
    "informado **";

std::vector<CasoPeriodo> Casos() {
    using P = Passo;
    return {
        {"MesMarco", {{P::Mes, "3"}}, 1, "01.03.2018", "31.03.2018", 3, "", ""},
        {"MesJaneiroComecaDia2", {{P::Mes, "1"}}, 1, "02.01.2018", "31.01.2018", 1, "", ""},
        {"JaneiroDigitadoComecaDia2",
         {{P::Inicio, "15/01/2018"}},
         7,
         "02.01.2018",
         "31.01.2018",
         0,
         "",
         ""},
        {"DezembroDaBimestre6", {{P::Mes, "12"}}, 2, "01.12.2018", "31.12.2018", 6, "", ""},
        // With a month chosen, leaving the start puts the end at the month's end, so the
        // period typed afterwards starts before it.
        {"MesVencePeriodoDigitado",
         {{P::Mes, "3"}, {P::Inicio, "10/02/2018"}, {P::Fim, "20/02/2018"}},
         1,
         "01.03.2018",
         "31.03.2018",
         3,
         "",
         ""},
        {"InicioEm2017TerminaNoExercicio",
         {{P::Inicio, "10/11/2017"}},
         7,
         "10.11.2017",
         "30.11.2018",
         0,
         "",
         ""},
        {"MesTrezeNaoExiste",
         {{P::Inicio, "01/13/2018"}},
         7,
         "",
         "",
         0,
         "",
         "ORVIK|Data inicial : 01/13/2018 inválida"},
        {"PeriodoInvertido",
         {{P::Inicio, "20/03/2018"}, {P::Fim, "10/03/2018"}},
         7,
         "",
         "",
         0,
         "",
         kReverso},
        {"SemMesNemPeriodo",
         {},
         7,
         "",
         "",
         0,
         "",
         "Atenção|Especifique um Periodo ou Escolha o Mês de Referência!"},
        {"LinhaDeMesSoComPeriodo",
         {{P::Inicio, "01/03/2018"}},
         2,
         "",
         "",
         0,
         "",
         "Atenção|É Necessário Escolher o Mês de Referência para Esse Relatório!"},
        {"NomeDoMesPassado", {{P::Mes, "4"}}, 4, "01.04.2018", "30.04.2018", 4, "Abril", ""},
        {"NomeDoMesDoFim",
         {{P::Inicio, "01/02/2018"}, {P::Fim, "15/03/2018"}},
         8,
         "01.02.2018",
         "15.03.2018",
         0,
         "Março",
         ""},
        // Row 17 reports on the dates shown at the click, before the month refills them.
        {"Linha17ComDatasDoMes", {{P::Mes, "3"}}, 17, "01.03.2018", "31.03.2018", 3, "Março", ""},
        {"Linha17ComDatasLimpas",
         {{P::Mes, "3"}, {P::LimpaAmbas, ""}},
         17,
         "",
         "",
         0,
         "",
         "Atenção|É Necessário informar o período para esse Relatório!"},
        {"Linha17SemMes",
         {{P::Inicio, "01/03/2018"}},
         17,
         "",
         "",
         0,
         "",
         "Atenção|É Necessário Escolher o Mês de Referência para Esse Relatório!"},
    };
}

// "caption|text"; the plain message box is captioned with the program's name.
QString Caixa(const char* texto) {
    QString t = U8(texto);
    if (t.startsWith("ORVIK|")) t.replace(0, 5, QApplication::applicationName());
    return t;
}

class Periodo : public TelaAnexos, public ::testing::WithParamInterface<CasoPeriodo> {};

}  // namespace

TEST_P(Periodo, LinhaRecebeOPeriodo) {
    const CasoPeriodo& c = GetParam();
    std::vector<Pedido> pedidos;
    tela->DefineExecutor(c.linha, [&](const Pedido& p, QWidget*) { pedidos.push_back(p); });
    for (const Passo& p : c.passos) {
        switch (p.tipo) {
            case Passo::Mes:
                Mes(QString::fromLatin1(p.valor).toInt());
                break;
            case Passo::Inicio:
                Digita(ini(), QString::fromLatin1(p.valor));
                break;
            case Passo::Fim:
                Digita(fim(), QString::fromLatin1(p.valor));
                break;
            case Passo::LimpaAmbas:
                ini()->clear();
                fim()->clear();
                break;
        }
    }
    caixas.clear();
    Clica(c.linha);

    if (*c.caixa) {
        EXPECT_TRUE(pedidos.empty());
        ASSERT_EQ(caixas.boxes().size(), 1u) << Todas();
        EXPECT_EQ(caixas.boxes()[0].caption + "|" + caixas.boxes()[0].text, Caixa(c.caixa));
        EXPECT_FALSE(tela->Marcada(c.linha));
        return;
    }
    EXPECT_TRUE(caixas.boxes().empty()) << Todas();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].DTAINICIO, c.dtaInicio);
    EXPECT_EQ(pedidos[0].DTAFIM, c.dtaFim);
    EXPECT_EQ(pedidos[0].FormTag, c.formTag);
    EXPECT_EQ(pedidos[0].mes, U8(c.mes));
    EXPECT_TRUE(tela->Marcada(c.linha));
}

INSTANTIATE_TEST_SUITE_P(Anexos, Periodo, ::testing::ValuesIn(Casos()),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(TelaAnexos, SaidaDasDatasAvisaNaHora) {
    // The end date follows the start date's month in the exercise year.
    Digita(ini(), "10/11/2017");
    EXPECT_EQ(fim()->DateText(), "30/11/2018");
    EXPECT_TRUE(caixas.boxes().empty()) << Todas();
    // A month or a day that does not exist, and an end before the start, are named on
    // leaving; a date typed whole stays as typed, the user on it, instead of being completed
    // into another date.
    for (const char* impossivel : {"01/13/2018", "31/02/2018"}) {
        SCOPED_TRACE(impossivel);
        caixas.clear();
        Digita(ini(), impossivel);
        EXPECT_TRUE(Mostrou(QApplication::applicationName(),
                            U8("Data inicial : ") + impossivel + U8(" inválida")))
            << Todas();
        EXPECT_EQ(QApplication::focusWidget(), ini());
        EXPECT_EQ(ini()->Texto(), impossivel);
        EXPECT_TRUE(ini()->DateEmpty());
    }
    caixas.clear();
    Digita(ini(), "20/03/2018");
    EXPECT_EQ(fim()->DateText(), "31/03/2018");
    Digita(fim(), "10/03/2018");
    EXPECT_TRUE(Mostrou(QApplication::applicationName(), U8(kReverso).mid(6))) << Todas();
    // The month list fills both dates.
    Mes(2);
    EXPECT_EQ(ini()->DateText(), "01/02/2018");
    EXPECT_EQ(fim()->DateText(), "28/02/2018");
}

// The screen in the main window's frame, as the program shows it: with a start date that
// does not exist (named once, on leaving it), the close box of the frame closes the screen at
// the first click, and no date is checked again on the way out.
TEST_F(TelaAnexos, FechaPelaCaixaDaMolduraComDataInvalida) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    QMainWindow principal;
    auto* area = new QMdiArea;
    principal.setCentralWidget(area);
    principal.resize(1024, 768);
    QPointer<QMdiSubWindow> moldura = area->addSubWindow(tela.get());
    moldura->setAttribute(Qt::WA_DeleteOnClose, false);  // the fixture frees the screen
    const auto devolve = qScopeGuard([&] {
        if (moldura) moldura->setWidget(nullptr);
    });
    moldura->setStyle(fusion.get());
    tela->show();  // it had been shown as a window of its own
    principal.show();
    moldura->showMaximized();
    principal.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(principal.isActiveWindow());

    Digita(ini(), "31/02/2018");
    EXPECT_TRUE(Mostrou(QApplication::applicationName(), U8("Data inicial : 31/02/2018 inválida")))
        << Todas();
    ASSERT_EQ(QApplication::focusWidget(), ini());
    caixas.clear();

    // The close box where the frame draws it, clicked through the window system.
    QStyleOptionTitleBar barra;
    barra.initFrom(moldura);
    barra.subControls = QStyle::SC_All;
    barra.titleBarFlags = moldura->windowFlags();
    barra.titleBarState = moldura->windowState();
    barra.rect = QRect(0, 0, moldura->width(),
                       fusion->pixelMetric(QStyle::PM_TitleBarHeight, &barra, moldura));
    const QRect caixa = fusion->subControlRect(QStyle::CC_TitleBar, &barra,
                                               QStyle::SC_TitleBarCloseButton, moldura);
    ASSERT_EQ(fusion->hitTestComplexControl(QStyle::CC_TitleBar, &barra, caixa.center(), moldura),
              QStyle::SC_TitleBarCloseButton);
    const QPoint ponto = moldura->mapTo(&principal, caixa.center());
    QTest::mouseMove(principal.windowHandle(), ponto);
    QTest::mouseClick(principal.windowHandle(), Qt::LeftButton, {}, ponto);
    QApplication::processEvents();
    EXPECT_TRUE(caixas.boxes().empty()) << Todas();
    EXPECT_FALSE(moldura->isVisible());
    EXPECT_FALSE(tela->isVisible());
}

// A click on a row that leaves a date edit with a wrong period, through the window system: the
// leaving names the mistake once, and the click adds no second message nor runs the row. With
// the period set right, the same click runs it.
TEST_F(TelaAnexos, CliqueQueSaiDeDataErradaAvisaUmaVez) {
    std::vector<Pedido> pedidos;
    tela->DefineExecutor(7, [&](const Pedido& p, QWidget*) { pedidos.push_back(p); });
    const auto digitaSemSair = [this](TEvDateEdit* campo, const char* texto) {
        Entra(campo);
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClick(campo, Qt::Key_Home);
        QTest::keyClicks(campo, QString::fromLatin1(texto));
    };
    const auto clica = [this] {
        QTreeWidget* l = lista();
        const QPoint ponto =
            l->viewport()->mapTo(tela.get(), l->visualItemRect(l->topLevelItem(7)).center());
        QTest::mouseClick(tela->windowHandle(), Qt::LeftButton, {}, ponto);
        QApplication::processEvents();
    };
    struct Caso {
        const char* nome;
        const char* inicio;  // typed and left before, "" for none
        bool noFim;          // the date typed before the click is the end date
        const char* digitada;
        const char* mensagem;
        int cliques;  // a date refused keeps the user on it: each click is told again
    };
    const Caso casos[] = {
        {"data inexistente", "", false, "31/02/2018", "Data inicial : 31/02/2018 inválida", 2},
        {"fim antes do inicio", "20/03/2018", true, "10/03/2018", kReverso + 6, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.inicio) Digita(ini(), QString::fromLatin1(c.inicio));
        digitaSemSair(c.noFim ? fim() : ini(), c.digitada);
        for (int vez = 1; vez <= c.cliques; ++vez) {
            SCOPED_TRACE(vez);
            caixas.clear();
            clica();
            ASSERT_EQ(caixas.boxes().size(), 1u) << Todas();
            EXPECT_EQ(caixas.boxes()[0].text, U8(c.mensagem));
            EXPECT_TRUE(pedidos.empty());
        }
    }
    Digita(ini(), "01/03/2018");
    caixas.clear();
    clica();
    EXPECT_TRUE(caixas.boxes().empty()) << Todas();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].DTAINICIO, "01.03.2018");
    EXPECT_EQ(pedidos[0].DTAFIM, "31.03.2018");
}

// Every row of the list now has its report: all are live, and the row of two dots is marked
// without running anything.
TEST_F(TelaAnexos, TodasAsLinhasVivas) {
    Mes(3);
    caixas.clear();
    for (int linha = 0; linha < lista()->topLevelItemCount(); ++linha)
        EXPECT_TRUE(lista()->topLevelItem(linha)->flags() & Qt::ItemIsEnabled) << linha;
    EXPECT_EQ(lista()->topLevelItem(7)->text(0), "ANEXO VIII");
    EXPECT_EQ(lista()->topLevelItem(7)->text(1), "Comparativo da Receita Orçada com a Arrecadada");
    Clica(22);
    EXPECT_TRUE(tela->Marcada(22));
    EXPECT_TRUE(caixas.boxes().empty()) << Todas();
    EXPECT_TRUE(Esperas().empty());
    Registra("screen_anexos.png", [&](const QString& f) { tela->grab().save(f); });
}

TEST_F(TelaAnexos, LegendaDeEsperaDeCadaLinha) {
    struct Caso {
        int linha;
        const char* legenda;
    };
    const Caso casos[] = {{1, "Aguarde !!!"},
                          {2, "Aguarde !!!"},
                          {7, "Aguarde !!!"},
                          {20, "Aguarde !!!\nPode Demorar Alguns Minutos"},
                          {23, "Aguarde !!! (Pode Demorar)"},
                          {24, "Aguarde !!!"}};
    Mes(6);
    for (const Caso& c : casos) {
        QStringList vistas;
        tela->DefineExecutor(c.linha, [&](const Pedido&, QWidget*) {
            for (TFrmAguarde* a : Esperas()) vistas << a->lblCaption->text();
        });
        Clica(c.linha);
        EXPECT_EQ(vistas, QStringList{U8(c.legenda)}) << c.linha;
        EXPECT_TRUE(Esperas().empty()) << c.linha;
    }
    // A dialog row shows no wait window.
    QStringList vistas;
    tela->DefineExecutor(0, [&](const Pedido&, QWidget*) {
        for (TFrmAguarde* a : Esperas()) vistas << a->lblCaption->text();
    });
    Clica(0);
    EXPECT_TRUE(vistas.isEmpty());
}

TEST_F(TelaAnexos, ModuloQueFalhaMostraOErroEDesmarcaALinha) {
    bool esperaVisivel = false;
    tela->DefineExecutor(7, [&](const Pedido&, QWidget*) {
        esperaVisivel = !Esperas().empty();
        throw std::runtime_error("Falha simulada do relatório");
    });
    Mes(3);
    caixas.clear();
    Clica(7);
    EXPECT_TRUE(esperaVisivel);
    EXPECT_TRUE(Contem("Falha simulada do relatório")) << Todas();
    EXPECT_TRUE(Esperas().empty());
    EXPECT_FALSE(tela->Marcada(7));
}

// The program registers the screen, so the main window's entry opens it.
TEST(RegistroAnexos, TelaRegistradaPeloNomeDaClasse) {
    shell::RegistroTelas telas;
    RegistraTelasRelatorios(telas);
    ASSERT_TRUE(telas.existe("TfrmPE_ANEXOS"));
    const std::unique_ptr<QWidget> tela = telas.cria("TfrmPE_ANEXOS");
    EXPECT_NE(qobject_cast<TfrmPE_ANEXOS*>(tela.get()), nullptr);
}
