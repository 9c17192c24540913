#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <stdexcept>

#include "platform/ui/Termination.h"
#include "support/Encerramento.h"

namespace {

// Runs an event loop that a timer ends with 7 unless something else ends it first.
int RodaLaco() {
    QEventLoop laco;
    QTimer::singleShot(50, &laco, [&laco] { laco.exit(7); });
    return laco.exec();
}

}  // namespace

// A request ends the loop that runs next, even when events were processed by hand outside any
// loop in between; a request cleared before control returned to a loop ends nothing. Undone,
// later loops run normally.
TEST(Termination, EndsTheNextLoopAndNothingOnceCleared) {
    struct Caso {
        const char* nome;
        bool processaAntes;  // events processed outside any loop after the request
        bool limpaAntes;     // the request cleared before the loop runs
        int primeiro;        // what the first loop returns
    };
    const Caso casos[] = {
        {"no laço", false, false, 4},
        {"eventos processados fora de laço", true, false, 4},
        {"limpo antes do laço", false, true, 7},
        {"processado e limpo antes do laço", true, true, 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        testsupport::DesfazEncerramento();
        platform::requestTermination(4);
        if (c.processaAntes) QCoreApplication::processEvents();
        if (c.limpaAntes) platform::clearTerminationRequest();
        EXPECT_EQ(RodaLaco(), c.primeiro);
        testsupport::DesfazEncerramento();
        EXPECT_FALSE(platform::terminationRequested());
        EXPECT_EQ(RodaLaco(), 7);
    }
}

// The end a message announced: no handler of errors takes the abort for an error, and one that
// takes everything and goes on (a tidy-up) does not keep the program going: the loop that runs
// ends with the abort's status.
TEST(Termination, AnAbortPassesErrorHandlersAndEndsTheLoopWhoeverSwallowsIt) {
    testsupport::DesfazEncerramento();
    bool tomadoPorErro = false;
    const auto trataErros = [&tomadoPorErro] {
        try {
            platform::abortProgram(3);
        } catch (const std::exception&) {
            tomadoPorErro = true;
        }
    };
    EXPECT_THROW(trataErros(), platform::ProgramAbort);
    EXPECT_FALSE(tomadoPorErro);
    EXPECT_TRUE(platform::terminationRequested());
    EXPECT_EQ(platform::terminationExitCode(), 3);
    testsupport::DesfazEncerramento();

    QTimer::singleShot(0, [] {
        try {
            platform::abortProgram(1);
        } catch (...) {
        }
    });
    EXPECT_EQ(RodaLaco(), 1);
    testsupport::DesfazEncerramento();
    EXPECT_EQ(RodaLaco(), 7);
}
