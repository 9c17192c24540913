// The floor of the benchmarks: statements fetched through the raw Firebird interface.
#pragma once

#include <firebird/Interface.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The floor: one attachment of the raw Firebird OO API, kept open like the program's
// connection, fetching every row of each statement into a message buffer.
class Piso {
public:
    explicit Piso(const QString& banco)
        : master_(Firebird::fb_get_master_interface()), st_(master_->getStatus()) {
        using namespace Firebird;
        provider_ = master_->getDispatcher();
        IXpbBuilder* dpb =
            master_->getUtilInterface()->getXpbBuilder(&st_, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st_, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st_, isc_dpb_lc_ctype, "UTF8");
        const QByteArray caminho = banco.toLocal8Bit();
        att_ = provider_->attachDatabase(&st_, caminho.constData(), dpb->getBufferLength(&st_),
                                         dpb->getBuffer(&st_));
        dpb->dispose();
    }
    ~Piso() {
        att_->detach(&st_);
        provider_->release();
        st_.dispose();
    }
    long long Busca(const QStringList& sqls) {
        using namespace Firebird;
        ITransaction* tra = att_->startTransaction(&st_, 0, nullptr);
        long long linhas = 0;
        for (const QString& sql : sqls) {
            const QByteArray texto = sql.toUtf8();
            IResultSet* rs = att_->openCursor(&st_, tra, 0, texto.constData(), 3, nullptr, nullptr,
                                              nullptr, nullptr, 0);
            IMessageMetadata* meta = rs->getMetadata(&st_);
            std::vector<unsigned char> buffer(meta->getMessageLength(&st_));
            while (rs->fetchNext(&st_, buffer.data()) == IStatus::RESULT_OK) ++linhas;
            rs->close(&st_);
            meta->release();
        }
        tra->commit(&st_);
        return linhas;
    }

private:
    Firebird::IMaster* master_;
    Firebird::ThrowStatusWrapper st_;
    Firebird::IProvider* provider_ = nullptr;
    Firebird::IAttachment* att_ = nullptr;
};
