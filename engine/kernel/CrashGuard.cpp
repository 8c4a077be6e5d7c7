#include "engine/kernel/CrashGuard.h"

#include <pthread.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "engine/kernel/Log.h"

namespace {

const int faultSignals[] = {SIGSEGV, SIGFPE, SIGILL, SIGBUS};
constexpr int faultSignalCount = sizeof(faultSignals) / sizeof(faultSignals[0]);

// Room for the report's logging and dialog, also with the sanitizers' larger
// frames.
constexpr size_t alternateStackSize = 1 << 20;

std::atomic<CrashGuard*> faultGuard{nullptr};
std::atomic_flag reporting = ATOMIC_FLAG_INIT;
struct sigaction previousActions[faultSignalCount];
stack_t previousStack;
void* alternateStack = nullptr;

// A fault address this close to the stack pointer is the stack's guard page.
constexpr uintptr_t stackOverflowReach = 64 * 1024;

FaultRecord DescribeFault(int signal, const siginfo_t* info, const void* context)
{
    FaultRecord fault;
    fault.code = FaultCode(signal, info->si_code);
    bool memoryFault = signal == SIGSEGV || signal == SIGBUS;
    if (memoryFault)
        fault.dataAddress = info->si_addr;
    else
        fault.instructionAddress = info->si_addr;
#if defined(__x86_64__)
    if (context)
    {
        const mcontext_t& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
        fault.instructionAddress = reinterpret_cast<const void*>(machine.gregs[REG_RIP]);
        // Page-fault error code, bit 1: the access was a write.
        if (memoryFault)
            fault.write = (machine.gregs[REG_ERR] & 2) != 0;
        uintptr_t stackPointer = static_cast<uintptr_t>(machine.gregs[REG_RSP]);
        uintptr_t address = reinterpret_cast<uintptr_t>(info->si_addr);
        uintptr_t distance = address > stackPointer ? address - stackPointer : stackPointer - address;
        if (signal == SIGSEGV && distance < stackOverflowReach)
            fault.code = faultcode::StackOverflow;
    }
#else
    (void)context;
#endif
    return fault;
}

void WriteToStderr(const char* text)
{
    size_t length = std::strlen(text);
    while (length > 0)
    {
        ssize_t written = write(STDERR_FILENO, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

// Everything after a processor fault is best effort: the heap or the log's
// lock may be what broke. The text goes to stderr first with nothing but
// write(), then the guard logs and shows it, and the process ends. The four
// fault signals are blocked meanwhile, so a fault inside the report ends the
// process at once.
void OnFault(int signal, siginfo_t* info, void* context)
{
    // A second thread faulting meanwhile waits for the first to end us all.
    if (reporting.test_and_set())
        for (;;)
            pause();

    FaultRecord fault = DescribeFault(signal, info, context);
    char text[200];
    FormatFaultText(fault, text, sizeof(text));
    WriteToStderr(text);
    WriteToStderr("\n");
    if (CrashGuard* guard = faultGuard.load())
        guard->ReportFault(fault);
    // A log without safe mode holds its lines in a stdio buffer.
    std::fflush(nullptr);

    // End by the signal itself, so that whoever started us sees the crash.
    struct sigaction fallback;
    std::memset(&fallback, 0, sizeof(fallback));
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signal);
    _exit(128 + signal);
}

}  // namespace

void CrashRecord::Reset()
{
    exceptionFamily = QFString();
    exceptionType = QFString();
    exceptionMessage = QFString();
}

uint32_t FaultCode(int signal, int signalCode)
{
    switch (signal)
    {
    case SIGSEGV:
        return faultcode::AccessViolation;
    case SIGBUS:
        return signalCode == BUS_ADRALN ? faultcode::Misalignment : faultcode::InPageError;
    case SIGILL:
        return (signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG) ? faultcode::PrivilegedInstruction
                                                                      : faultcode::IllegalInstruction;
    case SIGFPE:
        switch (signalCode)
        {
        case FPE_INTOVF: return faultcode::IntOverflow;
        case FPE_FLTDIV: return faultcode::FloatDivideByZero;
        case FPE_FLTRES: return faultcode::FloatInexactResult;
        case FPE_FLTINV: return faultcode::FloatInvalidOperation;
        case FPE_FLTOVF: return faultcode::FloatOverflow;
        case FPE_FLTUND: return faultcode::FloatUnderflow;
        case FPE_FLTSUB: return faultcode::ArrayBoundsExceeded;
        default: return faultcode::IntDivideByZero;
        }
    default:
        return 0;
    }
}

void FormatFaultText(const FaultRecord& fault, char* text, size_t size)
{
    // The C library's %p would print its own "0x" (and "(nil)" for zero), so
    // the addresses are printed as plain digits after ours.
    const int digits = static_cast<int>(2 * sizeof(void*));
    std::snprintf(text, size, "%s%" PRIx32 "%s%s%0*" PRIXPTR "%s%0*" PRIXPTR, "Fatal error, exeption code: 0x",
                  fault.code, fault.write ? ",write " : ",read ", "data address: 0x", digits,
                  reinterpret_cast<uintptr_t>(fault.dataAddress), ",instruction address: 0x", digits,
                  reinterpret_cast<uintptr_t>(fault.instructionAddress));
}

FaultRecord ThrownExceptionRecord()
{
    FaultRecord thrown;
    thrown.code = faultcode::CppException;
    thrown.write = true;
    return thrown;
}

QFString FormatFault(const FaultRecord& fault)
{
    char text[200];
    FormatFaultText(fault, text, sizeof(text));
    return QFString(text);
}

CrashGuard::CrashGuard(const QFString& currentStage, bool& runningFlag) : stage(currentStage), running(runningFlag)
{
}

CrashGuard::~CrashGuard() { RemoveFaultHandlers(); }

bool CrashGuard::SafeCall(const std::function<void()>& call)
{
    try
    {
        call();
        return true;
    }
    catch (const QFString& text)
    {
        record.exceptionType = "QFString";
        record.exceptionMessage = text;
    }
    catch (const std::string& text)
    {
        record.exceptionType = "std::string";
        record.exceptionMessage = text;
    }
    catch (const char* text)
    {
        record.exceptionType = "char";
        record.exceptionMessage = text ? text : "";
    }
    catch (const std::exception& failure)
    {
        record.exceptionType = "std::exception";
        record.exceptionMessage = failure.what();
    }
    catch (...)
    {
        record.exceptionType = QFString();
        record.exceptionMessage = QFString();
    }
    record.exceptionFamily = "C++";
    FaultRecord thrown = ThrownExceptionRecord();
    CrashDialog(&thrown);
    return false;
}

QFString CrashGuard::Label() const
{
    return stage + "   " + record.exceptionFamily + "   " + record.exceptionType;
}

platform::MessageBoxAnswer CrashGuard::CrashDialog(const FaultRecord* fault)
{
    if (record.exceptionMessage.IsEmpty() && fault)
        record.exceptionMessage = FormatFault(*fault);
    QFString label = Label();
    platform::MessageBoxAnswer answer =
        platform::ShowMessageBox(("Error   " + label).str(), (record.exceptionMessage + "\n Terminate process ?").str(),
                                 platform::MessageBoxButtons::YesNoCancel);
    if (answer == platform::MessageBoxAnswer::Yes)
        running = false;
    // Cancel would resume at the point of failure, which is never safe after
    // a thrown failure: it counts as No.
    LogError(label + "   " + record.exceptionMessage);
    record.Reset();
    return answer;
}

void CrashGuard::ReportFault(const FaultRecord& fault)
{
    record.exceptionFamily = QFString();
    record.exceptionType = QFString();
    record.exceptionMessage = FormatFault(fault);
    QFString label = Label();
    LogError(label + "   " + record.exceptionMessage);
    platform::ShowMessageBox(("Error   " + label).str(), (record.exceptionMessage + "\n Terminate process ?").str(),
                             platform::MessageBoxButtons::YesNoCancel);
    running = false;
}

void CrashGuard::InstallFaultHandlers()
{
    if (handlersInstalled)
        return;
    handlersInstalled = true;
    // Another guard's handlers stay; they report to this guard from now on.
    if (faultGuard.exchange(this))
        return;

    if (!alternateStack)
        alternateStack = std::malloc(alternateStackSize);
    if (alternateStack)
    {
        stack_t stack;
        stack.ss_sp = alternateStack;
        stack.ss_size = alternateStackSize;
        stack.ss_flags = 0;
        sigaltstack(&stack, &previousStack);
    }

    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_sigaction = OnFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : faultSignals)
        sigaddset(&action.sa_mask, signal);
    for (int i = 0; i < faultSignalCount; ++i)
        sigaction(faultSignals[i], &action, &previousActions[i]);
}

void CrashGuard::RemoveFaultHandlers()
{
    if (!handlersInstalled)
        return;
    handlersInstalled = false;
    CrashGuard* self = this;
    if (!faultGuard.compare_exchange_strong(self, nullptr))
        return;
    for (int i = 0; i < faultSignalCount; ++i)
        sigaction(faultSignals[i], &previousActions[i], nullptr);
    if (alternateStack)
        sigaltstack(&previousStack, nullptr);
}
