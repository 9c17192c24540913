#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Spells a money amount in Portuguese words, as printed on bank-balance
// declarations: 1234.56 becomes "um mil, duzentos e trinta e quatro reais e
// cinquenta e seis centavos". The caller assigns Value and reads Text.
class TEvExtenso : public QObject {
    Q_OBJECT
public:
    explicit TEvExtenso(QObject* parent = nullptr);

    // By position: the currency unit in the singular and in the plural, the
    // fraction unit in the singular and in the plural.
    const QStringList& Currency() const { return currency_; }
    // Copies the first lines of the list (at most four; a shorter list leaves
    // the remaining names) and spells Value again.
    void setCurrency(const QStringList& nomes);

    const QString& Text() const { return text_; }

    double Value() const { return value_; }
    // A different amount is stored and spelled. A negative amount raises
    // platform::sql::ConversionError after it was stored; Text keeps its words.
    void setValue(double valor);

    QString GetExtenso(double valor) const;
    QString GetExtensoFmt(double valor, const QString& unidade, const QString& unidades,
                          const QString& fracao, const QString& fracoes) const;

private:
    QStringList currency_;
    QString text_;
    double value_ = 0;
};
