#pragma once

// The floor of the benchmarks: one attachment of the raw Firebird OO API, kept open like the
// program's connection, fetching every row of each statement into its output message (no
// datasets, no values).

#include <firebird/Interface.h>

#include <QString>
#include <QStringList>
#include <vector>

class Piso {
public:
    // `charset`: the attachment's character set, "UTF8" or "WIN1252".
    explicit Piso(const QString& banco, const char* charset = "UTF8")
        : master_(Firebird::fb_get_master_interface()),
          st_(master_->getStatus()),
          utf8_(QByteArray(charset) == "UTF8") {
        using namespace Firebird;
        provider_ = master_->getDispatcher();
        IXpbBuilder* dpb =
            master_->getUtilInterface()->getXpbBuilder(&st_, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st_, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st_, isc_dpb_lc_ctype, charset);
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
    Piso(const Piso&) = delete;
    Piso& operator=(const Piso&) = delete;

    // Runs `sqls` in one transaction, fetching every row of those that return rows; gives
    // the number of rows.
    long long Busca(const QStringList& sqls) {
        using namespace Firebird;
        ITransaction* tra = att_->startTransaction(&st_, 0, nullptr);
        long long linhas = 0;
        for (const QString& sql : sqls) {
            const QByteArray texto = utf8_ ? sql.toUtf8() : sql.toLatin1();
            IStatement* stmt = att_->prepare(&st_, tra, 0, texto.constData(), 3,
                                             IStatement::PREPARE_PREFETCH_METADATA);
            IMessageMetadata* meta = stmt->getOutputMetadata(&st_);
            std::vector<unsigned char> buffer(meta->getMessageLength(&st_));
            if (stmt->getFlags(&st_) & IStatement::FLAG_HAS_CURSOR) {
                IResultSet* rs = stmt->openCursor(&st_, tra, nullptr, nullptr, meta, 0);
                while (rs->fetchNext(&st_, buffer.data()) == IStatus::RESULT_OK) ++linhas;
                rs->close(&st_);
            }
            meta->release();
            stmt->free(&st_);
        }
        tra->commit(&st_);
        return linhas;
    }

private:
    Firebird::IMaster* master_;
    Firebird::ThrowStatusWrapper st_;
    bool utf8_;
    Firebird::IProvider* provider_ = nullptr;
    Firebird::IAttachment* att_ = nullptr;
};
