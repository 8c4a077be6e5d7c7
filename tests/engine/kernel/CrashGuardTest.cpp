/*
 * Checks how CrashGuard turns a failing call into a log line and a dialog, and when it ends the
 * program. The guard is built over the fixture's stage and running flag and keeps following them:
 * the stage names the failure, and the flag is cleared when the dialog is answered with yes.
 * Thrown exceptions go through SafeCall in this process, while real processor faults run in a
 * forked child whose stderr, log line and fatal signal are examined. The remaining tests cover the
 * fault text, the codes given to signals, and the removal of the handlers.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/kernel/CrashGuard.h"
#include "tests/support/TestSupport.h"

using platform::MessageBoxAnswer;
using platform::MessageBoxButtons;

namespace {

// One dialog as the hook received it.
struct Shown
{
    std::string caption;
    std::string text;
    MessageBoxButtons buttons;
};

// A guard over the test's own stage and running flag, its dialogs answered
// by the test and its error lines captured.
class CrashGuardTest : public ::testing::Test
{
protected:
    // The hook captures this fixture, so TearDown must remove it before the object goes away.
    void SetUp() override
    {
        platform::SetMessageBoxHook([this](const std::string& caption, const std::string& text, MessageBoxButtons b) {
            shown.push_back(Shown{caption, text, b});
            // Noted at the moment the dialog opens, which lets a test tell whether the log line
            // was written before it.
            errorsAtDialog = log.Errors().size();
            return answer;
        });
    }
    void TearDown() override { platform::SetMessageBoxHook(nullptr); }

    testsupport::LogCapture log;
    // Stage and flag stand before the guard because members are initialised in order of
    // declaration and the guard is built from them.
    QFString stage = "Application Update";
    bool running = true;
    CrashGuard guard{stage, running};
    // With No the loop goes on, so a cleared running flag has to come from a test's own answer or
    // from a fault.
    MessageBoxAnswer answer = MessageBoxAnswer::No;
    std::vector<Shown> shown;
    size_t errorsAtDialog = 0;
};

// One thing to throw and the type name expected for it. A null message means that the text of the
// thrown exception's system record is expected instead.
struct Thrown
{
    const char* name;
    std::function<void()> thrower;
    const char* type;
    const char* message;
};

}  // namespace

TEST_F(CrashGuardTest, EachThrownKindIsNamedInTheDialogAndTheLog)
{
    const Thrown cases[] = {
        {"engine string", [] { throw QFString("no texture"); }, "QFString", "no texture"},
        {"standard string", [] { throw std::string("bad index"); }, "std::string", "bad index"},
        {"text", [] { throw "Can't acquire mouse"; }, "char", "Can't acquire mouse"},
        {"standard exception", [] { throw std::out_of_range("range"); }, "std::exception", "range"},
        // Without a message the text is that of the thrown exception's
        // system record.
        {"anything else", [] { throw 42; }, "", nullptr},
        {"empty engine string", [] { throw QFString(); }, "QFString", nullptr},
        {"empty text", [] { throw ""; }, "char", nullptr},
    };
    // Only the beginning is compared with a fixed text; the rest holds addresses.
    const std::string thrownText = FormatFault(ThrownExceptionRecord()).str();
    ASSERT_EQ(thrownText.rfind("Fatal error, exeption code: 0xe06d7363,write data address: 0x", 0), 0u) << thrownText;
    for (const Thrown& c : cases)
    {
        // The hook appends, so each case has to start from an empty list for the count of one to
        // hold.
        shown.clear();
        EXPECT_FALSE(guard.SafeCall(c.thrower)) << c.name;
        ASSERT_EQ(shown.size(), 1u) << c.name;
        // The parts are joined by three spaces, as in "Application Update   C++   QFString". For
        // the thrown number the type is empty and the label ends in those spaces.
        std::string label = std::string("Application Update   C++   ") + c.type;
        std::string message = c.message ? c.message : thrownText;
        EXPECT_EQ(shown[0].caption, "Error   " + label) << c.name;
        EXPECT_EQ(shown[0].text, message + "\n Terminate process ?") << c.name;
        EXPECT_EQ(shown[0].buttons, MessageBoxButtons::YesNoCancel) << c.name;
        EXPECT_TRUE(log.HasError(label + "   " + message)) << c.name;
        // The record is empty again after each report, so one failure's message cannot turn up in
        // the next, which matters for the cases that bring none.
        EXPECT_TRUE(guard.GetRecord().exceptionFamily.IsEmpty()) << c.name;
        EXPECT_TRUE(guard.GetRecord().exceptionType.IsEmpty()) << c.name;
        EXPECT_TRUE(guard.GetRecord().exceptionMessage.IsEmpty()) << c.name;
    }
    EXPECT_TRUE(running);
}

TEST_F(CrashGuardTest, OnlyYesEndsTheLoopAndEveryAnswerLogs)
{
    // Cancel counts as No.
    const std::pair<MessageBoxAnswer, bool> cases[] = {
        {MessageBoxAnswer::No, true}, {MessageBoxAnswer::Cancel, true}, {MessageBoxAnswer::Yes, false}};
    size_t logged = 0;
    for (const auto& c : cases)
    {
        answer = c.first;
        running = true;
        EXPECT_FALSE(guard.SafeCall([] { throw QFString("x"); }));
        EXPECT_EQ(running, c.second) << static_cast<int>(c.first);
        // Every failure adds exactly one line, whatever the answer was.
        EXPECT_EQ(log.Errors().size(), ++logged) << static_cast<int>(c.first);
    }
}

TEST_F(CrashGuardTest, CompletedCallsShowNothing)
{
    int calls = 0;
    EXPECT_TRUE(guard.SafeCall([&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(CrashGuardTest, TheStageIsTheOneAtTheMomentOfFailure)
{
    stage = "Kernel Init";
    bool after = false;
    guard.SafeCall([&] {
        // The stage changes inside the guarded call, and the caption must show the new one. A
        // guard holding a copy from its construction would still report the old stage.
        stage = "Application Init";
        throw std::string("late");
        after = true;
    });
    EXPECT_FALSE(after) << "the rest of the call is abandoned";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Error   Application Init   C++   std::string");
}

TEST_F(CrashGuardTest, WithoutDisplayOrHookTheAnswerIsYes)
{
    platform::SetMessageBoxHook(nullptr);
    const char* driver = getenv("SDL_VIDEODRIVER");
    // Copied, because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    std::string previous = driver ? driver : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    guard.SafeCall([] { throw QFString("unattended"); });
    // A variable that was not set is removed again instead of being left empty.
    if (driver)
        setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(running);
    EXPECT_TRUE(log.HasError("Application Update   C++   QFString   unattended"));
}

TEST_F(CrashGuardTest, DialogOfAFaultWithoutMessageShowsTheFaultText)
{
    FaultRecord fault;
    fault.code = faultcode::IntDivideByZero;
    fault.instructionAddress = reinterpret_cast<const void*>(0x401000);
    // No C++ exception is involved, so family and type are empty and just their separators remain:
    // two times three spaces at the end of the caption.
    guard.CrashDialog(&fault);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Error   Application Update      ");
    EXPECT_EQ(shown[0].text, FormatFault(fault).str() + "\n Terminate process ?");
}

TEST_F(CrashGuardTest, FaultReportLogsBeforeTheDialog)
{
    stage = "Application Draw";
    FaultRecord fault;
    fault.code = faultcode::AccessViolation;
    // The hook answers No here, yet the running flag is cleared: a processor fault does not leave
    // the choice to the user.
    guard.ReportFault(fault);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Error   Application Draw      ");
    // The error line was already written when the dialog opened, so it exists even if the dialog
    // never returns.
    EXPECT_EQ(errorsAtDialog, 1u);
    EXPECT_TRUE(log.HasError("Application Draw         " + FormatFault(fault).str()));
    EXPECT_FALSE(running);
}

TEST(FaultText, Format)
{
    struct Case
    {
        FaultRecord fault;
        const char* text;
    };
    // The code is printed in lower case and the addresses as 16 upper case digits; the flag
    // chooses between "write" and "read".
    const Case cases[] = {
        {{faultcode::AccessViolation, true, reinterpret_cast<const void*>(0x1000),
          reinterpret_cast<const void*>(0x7f12ab34cd56)},
         "Fatal error, exeption code: 0xc0000005,write data address: 0x0000000000001000,"
         "instruction address: 0x00007F12AB34CD56"},
        {{faultcode::Misalignment, false, nullptr, nullptr},
         "Fatal error, exeption code: 0x80000002,read data address: 0x0000000000000000,"
         "instruction address: 0x0000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFault(c.fault), c.text);

    // Twenty bytes hold 19 characters and the terminating zero, so the text is cut off and still
    // ends properly.
    char shortText[20];
    FormatFaultText(cases[0].fault, shortText, sizeof(shortText));
    EXPECT_EQ(std::string(shortText), "Fatal error, exepti");
}

TEST(FaultText, CodesOfSignals)
{
    struct Case
    {
        int signal;
        int code;
        uint32_t expected;
    };
    // The second number tells causes of the same signal apart: SIGBUS is a misalignment or an
    // in-page error. A SIGFPE sent by a process carries no arithmetic cause and counts as an
    // integer division by zero, and a signal that is no fault gives 0.
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, faultcode::AccessViolation}, {SIGSEGV, SEGV_ACCERR, faultcode::AccessViolation},
        {SIGBUS, BUS_ADRALN, faultcode::Misalignment},      {SIGBUS, BUS_ADRERR, faultcode::InPageError},
        {SIGILL, ILL_ILLOPC, faultcode::IllegalInstruction}, {SIGILL, ILL_PRVOPC, faultcode::PrivilegedInstruction},
        {SIGFPE, FPE_INTDIV, faultcode::IntDivideByZero},   {SIGFPE, FPE_INTOVF, faultcode::IntOverflow},
        {SIGFPE, FPE_FLTDIV, faultcode::FloatDivideByZero}, {SIGFPE, FPE_FLTINV, faultcode::FloatInvalidOperation},
        {SIGFPE, FPE_FLTOVF, faultcode::FloatOverflow},     {SIGFPE, FPE_FLTUND, faultcode::FloatUnderflow},
        {SIGFPE, FPE_FLTRES, faultcode::FloatInexactResult}, {SIGFPE, SI_USER, faultcode::IntDivideByZero},
        {SIGTERM, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FaultCode(c.signal, c.code), c.expected) << c.signal << "/" << c.code;
}

// Processor faults end the process whatever the dialog answers.
class FaultDeathTest : public CrashGuardTest
{
protected:
    // The base class sets its hook first and this one replaces it; its TearDown removes either.
    void SetUp() override
    {
        CrashGuardTest::SetUp();
        // A forked child writes into the parent's log file, read afterwards.
        GTEST_FLAG_SET(death_test_style, "fast");
        // The dialog's caption and text go to stderr for the parent to match.
        platform::SetMessageBoxHook([](const std::string& caption, const std::string& text, MessageBoxButtons) {
            // The child has its own copy of the fixture, so anything stored in shown there would
            // never reach the parent.
            std::fprintf(stderr, "[%s|%s]\n", caption.c_str(), text.c_str());
            return MessageBoxAnswer::No;
        });
    }
};

namespace {

// A non-inlined deep recursion that the compiler cannot turn into a loop.
__attribute__((noinline)) int Recurse(volatile int depth)
{
    // Half a kilobyte for each call uses up the stack quickly, and volatile keeps the array from
    // being removed.
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    // The depth starts at 1 and grows, so the end condition is not met before the stack runs out.
    // Adding frame[0] after the call leaves work to do on return, which prevents a tail call.
    return depth > 0 ? Recurse(depth + 1) + frame[0] : 0;
}

}  // namespace

TEST_F(FaultDeathTest, WriteToReadOnlyMemoryIsReportedAndEndsTheProcess)
{
    long page = sysconf(_SC_PAGESIZE);
    // A page that may only be read gives a write fault at an address known beforehand.
    void* memory = mmap(nullptr, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    // Written as 16 upper case digits, like the addresses in the fault text, so the pattern can
    // ask for this very page.
    char address[32];
    std::snprintf(address, sizeof(address), "%016lX", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(memory)));

    // The handlers are installed in the child alone. The pattern expects the plain fault text
    // first and the hook's line after it, and the child must still die of the original signal. The
    // bar is escaped because it would otherwise separate alternatives.
    EXPECT_EXIT(
        {
            guard.InstallFaultHandlers();
            guard.SafeCall([&] { *static_cast<volatile char*>(memory) = 1; });
        },
        ::testing::KilledBySignal(SIGSEGV),
        std::string("Fatal error, exeption code: 0xc0000005,write data address: 0x") + address +
            ",instruction address: 0x[0-9A-F]{16}\n"
            "\\[Error   Application Update      \\|Fatal error, exeption code: 0xc0000005,write data address: 0x" +
            address);
    // Memory is not shared with the child, but the log file is.
    std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u) << "the child's line reached the log file";
    EXPECT_EQ(errors[0].rfind("Application Update         Fatal error, exeption code: 0xc0000005,write", 0), 0u);
    munmap(memory, page);
}

TEST_F(FaultDeathTest, StackOverflowIsReportedOnTheAlternateStack)
{
    // With the stack used up, a handler on the same stack could not run at all. The signal is
    // SIGSEGV again, yet the code must be that of a stack overflow and not of an access violation.
    EXPECT_EXIT(
        {
            guard.InstallFaultHandlers();
            guard.SafeCall([] { Recurse(1); });
        },
        ::testing::KilledBySignal(SIGSEGV),
        "\\[Error   Application Update      \\|Fatal error, exeption code: 0xc00000fd");
}

TEST_F(FaultDeathTest, EachFaultSignalHasItsHandler)
{
    // Signals sent by raise carry no cause of their own, so these are the codes each signal gets
    // by default: SIGBUS is an in-page error and SIGFPE an integer division by zero.
    const std::pair<int, const char*> cases[] = {
        {SIGSEGV, "c0000005"}, {SIGBUS, "c0000006"}, {SIGILL, "c000001d"}, {SIGFPE, "c0000094"}};
    for (const auto& c : cases)
        EXPECT_EXIT(
            {
                guard.InstallFaultHandlers();
                raise(c.first);
            },
            ::testing::KilledBySignal(c.first), std::string("exeption code: 0x") + c.second)
            << c.first;
}

TEST_F(CrashGuardTest, RemovedHandlersLeaveTheSignalsAsTheyWere)
{
    struct sigaction before, during, after;
    // With a null new action, sigaction only reads the current one.
    sigaction(SIGSEGV, nullptr, &before);
    guard.InstallFaultHandlers();
    sigaction(SIGSEGV, nullptr, &during);
    guard.RemoveFaultHandlers();
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_NE(during.sa_sigaction, before.sa_sigaction);
    // Without this flag the handler would run on the ordinary stack and could not report its
    // overflow.
    EXPECT_TRUE(during.sa_flags & SA_ONSTACK);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
}
