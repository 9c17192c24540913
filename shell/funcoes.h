#pragma once

#include <QString>
#include <QStringList>

#include "platform/dialogs/MessageBox.h"

class QListWidget;
class QMainWindow;
class QWidget;

namespace platform::sql {
class ClientDataset;
class DataSource;
}  // namespace platform::sql

// Free routines shared by the screens: grid sort by a column title, help
// topics, small text routines, SQL filter builders, the browse and edit modes
// of register forms, zero-padded numbers and the message dialog.
namespace funcoes {

// Sorts the data source's dataset by the clicked column's field through the
// indexes "idx" + field + "Asc" / "Dec"; a repeated click turns the order.
// Nothing happens without an open dataset. The first argument is not used.
void OrdenaGridPorColuna(platform::sql::ClientDataset* cds, platform::sql::DataSource* ds,
                         const QString& campoColuna);
// Replaces every index of the dataset by the ascending and descending index of
// the field and makes the ascending one current.
void CriaIndicesColuna(platform::sql::ClientDataset& cds, const QString& campo);

// Opens a topic ("::/IDH_Topic30.htm") of the help file of the program's folder,
// or says that the file is missing.
void AbreAjuda(const QString& topico);

QString TrocaEspacos(const QString& texto);
// Condition matching the checked items of a check list on the column: quotes
// in the items are doubled, so every item is only a text.
QString FiltroCheckList(const QListWidget& lista, const QString& coluna);
QString SoNumeros(const QString& texto);
QString TiraPontos(const QString& texto);
double Arredonda(double valor, int casas);
// Browse and edit modes of a register form (see funcoes.cpp for the rows).
void ModoConsulta(QWidget* form);
void ModoEdicao(QWidget* form);
// Case-insensitive LIKE terms of the ";"-separated words on the column;
// quotes in the words are doubled.
QString FiltroLike(const QString& coluna, const QString& palavras);
bool StringVazia(const QString& texto);
bool EhDigito(const QString& c);
QString Direita(const QString& texto, int n);
QString FormataNumeroZeros(const QString& texto, int largura);
QString Replica(int n, QChar c);

enum class TipoMensagem { Aviso, Erro, Informacao, Confirmacao, Personalizada };
void Mensagem(const QString& texto, TipoMensagem tipo,
              platform::dialogs::Buttons botoes = platform::dialogs::Buttons::Ok);

}  // namespace funcoes
