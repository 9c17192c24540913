/*
 * Tests the UI seams: while a MessageBoxRecorder is alive it takes every show and confirm call,
 * records each box and gives the answers the tests expect, and recorders nest like a stack. The
 * tests also cover how a box owner resolves to a window, and how an exception reaches the
 * installed handler, becomes a termination request or falls back to the default error box. The
 * handler, the application window and the termination request are process-wide, so each test
 * resets what it set before it ends.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <stdexcept>

#include "platform/dialogs/MessageBox.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Termination.h"

using namespace platform::dialogs;

TEST(MessageBoxSeam, RecordsEveryBoxAndAnswersInOrder) {
    MessageBoxRecorder rec;
    QWidget screen;
    // Only one answer is queued. The later boxes get what the expectations show: Ok for an Ok-only
    // box, Yes for YesNoCancel and true for confirm.
    rec.answer(Result::No);
    EXPECT_FALSE(confirm(QString::fromUtf8("Atenção"), "Continuar?"));
    EXPECT_EQ(show("Erro", "a\rb", Icon::Error, Buttons::Ok, Owner::none()), Result::Ok);
    EXPECT_EQ(show("T", "x", Icon::Warning, Buttons::YesNoCancel, &screen), Result::Yes);
    EXPECT_TRUE(confirm("C", "?"));

    ASSERT_EQ(rec.boxes().size(), 4u);
    const ShownBox& q = rec.boxes()[0];
    EXPECT_EQ(q.caption, QString::fromUtf8("Atenção"));
    // confirm records a Question box with YesNo buttons, owned by the application.
    EXPECT_EQ(q.icon, Icon::Question);
    EXPECT_EQ(q.buttons, Buttons::YesNo);
    EXPECT_EQ(q.owner, Owner::Kind::Application);
    // The text is recorded unchanged, carriage return included.
    EXPECT_EQ(rec.boxes()[1].text, "a\rb");
    EXPECT_EQ(rec.boxes()[1].owner, Owner::Kind::None);
    EXPECT_EQ(rec.boxes()[2].owner, Owner::Kind::Window);
    EXPECT_EQ(rec.boxes()[2].ownerWindow, &screen);
}

// The inner recorder takes boxes only while alive; the outer one sees none of them and gets the
// next box once the inner one is gone.
TEST(MessageBoxSeam, NestedRecorderTakesOverAndGivesBack) {
    MessageBoxRecorder outer;
    {
        MessageBoxRecorder inner;
        show("a", "b");
        EXPECT_EQ(inner.boxes().size(), 1u);
    }
    show("c", "d");
    EXPECT_EQ(outer.boxes().size(), 1u);
    EXPECT_EQ(outer.boxes()[0].caption, "c");
}

TEST(MessageBoxOwner, NullWindowMeansNoOwnerAndApplicationFollowsTheMainWindow) {
    EXPECT_EQ(Owner(static_cast<QWidget*>(nullptr)).kind(), Owner::Kind::None);
    QWidget main;
    setApplicationWindow(&main);
    EXPECT_EQ(Owner::application().resolve(), &main);
    // Reset before main goes out of scope, so no later resolve returns a dead window.
    setApplicationWindow(nullptr);
    EXPECT_EQ(Owner::application().resolve(), nullptr);
}

TEST(ExceptionHook, RoutesToTheInstalledHandler) {
    std::string seen;
    platform::setExceptionHandler([&](const std::exception& e) { seen = e.what(); });
    try {
        throw std::runtime_error("falhou");
    } catch (...) {
        // handleCurrentException must run inside the catch block to reach the active exception.
        platform::handleCurrentException();
    }
    EXPECT_EQ(seen, "falhou");
    platform::setExceptionHandler({});
    EXPECT_FALSE(platform::hasExceptionHandler());
}

// At an event handler's boundary, and when the handler itself ends the program (a reconnection
// that finds no database).
TEST(ExceptionHook, ProgramAbortBecomesATerminationRequestWithoutMessage) {
    MessageBoxRecorder rec;
    bool called = false;
    platform::setExceptionHandler([&](const std::exception&) { called = true; });
    // guarded turns ProgramAbort into a termination request with its exit code, calls neither the
    // handler nor a box.
    platform::guarded([] { throw platform::ProgramAbort(4); });
    EXPECT_FALSE(called);
    EXPECT_TRUE(rec.boxes().empty());
    EXPECT_TRUE(platform::terminationRequested());
    EXPECT_EQ(platform::terminationExitCode(), 4);
    // Cleared so the next check and later tests start without a pending termination.
    platform::clearTerminationRequest();

    // A handler that itself throws ProgramAbort also ends in a silent termination request.
    platform::setExceptionHandler([](const std::exception&) { throw platform::ProgramAbort(5); });
    platform::handleException(std::runtime_error("conexao perdida"));
    EXPECT_TRUE(rec.boxes().empty());
    EXPECT_TRUE(platform::terminationRequested());
    EXPECT_EQ(platform::terminationExitCode(), 5);
    platform::clearTerminationRequest();
    platform::setExceptionHandler({});
}

// A handler that throws an ordinary exception falls back to a single error box showing the
// handler's message, not the original one.
TEST(ExceptionHook, AFailingHandlerFallsBackToTheDefaultReport) {
    MessageBoxRecorder rec;
    platform::setExceptionHandler(
        [](const std::exception&) { throw std::runtime_error("interno"); });
    platform::handleException(std::runtime_error("original"));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "interno");
    EXPECT_EQ(rec.boxes()[0].icon, Icon::Error);
    platform::setExceptionHandler({});
}
