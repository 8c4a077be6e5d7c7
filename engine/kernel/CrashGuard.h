#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/QFString.h"
#include "platform/MessageBox.h"

// What the crash guard knows of the latest failure; all empty between
// failures.
struct CrashRecord
{
    QFString exceptionFamily;   // "C++" for anything thrown, empty for a processor fault
    QFString exceptionType;     // "QFString", "std::string", "char", "std::exception" or empty
    QFString exceptionMessage;

    void Reset();
};

// A processor fault as the system reports it.
struct FaultRecord
{
    uint32_t code = 0;  // exception code, see FaultCode
    bool write = false;  // the faulting access was a write
    const void* dataAddress = nullptr;
    const void* instructionAddress = nullptr;
};

// Exception codes of processor faults, the numbers the system's dialogs and
// logs have always shown.
namespace faultcode {
constexpr uint32_t AccessViolation = 0xC0000005;
constexpr uint32_t InPageError = 0xC0000006;
constexpr uint32_t Misalignment = 0x80000002;
constexpr uint32_t IllegalInstruction = 0xC000001D;
constexpr uint32_t PrivilegedInstruction = 0xC0000096;
constexpr uint32_t IntDivideByZero = 0xC0000094;
constexpr uint32_t IntOverflow = 0xC0000095;
constexpr uint32_t FloatDivideByZero = 0xC000008E;
constexpr uint32_t FloatInexactResult = 0xC000008F;
constexpr uint32_t FloatInvalidOperation = 0xC0000090;
constexpr uint32_t FloatOverflow = 0xC0000091;
constexpr uint32_t FloatUnderflow = 0xC0000093;
constexpr uint32_t ArrayBoundsExceeded = 0xC000008C;
constexpr uint32_t StackOverflow = 0xC00000FD;
// What the system reports for every thrown C++ exception.
constexpr uint32_t CppException = 0xE06D7363;
}  // namespace faultcode

// The system's record of a thrown C++ exception: its code, and a non-zero
// first parameter (the compiler's magic number), so the text reads ",write ".
// Where the object lies and who threw it is not known here: both addresses
// are zero.
FaultRecord ThrownExceptionRecord();

// The exception code of a fault signal and its si_code:
//   SIGSEGV                        access violation (stack overflow when the
//                                  faulting address is at the stack pointer)
//   SIGBUS  BUS_ADRALN             misalignment; other SIGBUS: in-page error
//                                  (a mapped file that is gone)
//   SIGILL  ILL_PRVOPC/ILL_PRVREG  privileged instruction; other SIGILL:
//                                  illegal instruction
//   SIGFPE  FPE_INTDIV, FPE_INTOVF, FPE_FLTDIV, FPE_FLTRES, FPE_FLTINV,
//           FPE_FLTOVF, FPE_FLTUND, FPE_FLTSUB: the matching integer or
//           floating-point code; any other SIGFPE: integer divide by zero
// 0 for any other signal.
uint32_t FaultCode(int signal, int signalCode);

// "Fatal error, exeption code: 0x" + code in lower-case hex + ",read " or
// ",write " + "data address: 0x" + address + ",instruction address: 0x" +
// address, the addresses in upper-case hex at pointer width. Writes at most
// size - 1 (199 for a buffer of 200) characters and a terminating zero;
// safe to call from a signal handler.
void FormatFaultText(const FaultRecord& fault, char* text, size_t size);
QFString FormatFault(const FaultRecord& fault);

// Turns any failure of a guarded call into the crash dialog. The owner (the
// kernel) keeps the stage and the running flag; the guard reads the stage at
// the moment of failure and clears the flag when the user chooses to end.
class CrashGuard
{
public:
    CrashGuard(const QFString& stage, bool& running);
    ~CrashGuard();
    CrashGuard(const CrashGuard&) = delete;
    CrashGuard& operator=(const CrashGuard&) = delete;

    // Runs call. Anything thrown is recorded (QFString, std::string,
    // zero-terminated text, std::exception, anything else: tried in that
    // order) and shown with CrashDialog with the thrown exception's system
    // record, so that a failure without a message (any other type, or an
    // empty text) shows that record's text; the rest of the call is
    // abandoned. Answers whether the call ran to its end.
    bool SafeCall(const std::function<void()>& call);

    // Caption "Error   " + label, text message + "\n Terminate process ?",
    // Yes / No / Cancel, where label = stage + "   " + family + "   " + type.
    // A record without a message takes the fault's text. Yes clears the
    // running flag. Every answer then logs the label + "   " + message as an
    // error line and empties the record. Answers the button.
    platform::MessageBoxAnswer CrashDialog(const FaultRecord* fault = nullptr);

    const CrashRecord& GetRecord() const { return record; }

    // From now on a processor fault (SIGSEGV, SIGFPE, SIGILL, SIGBUS)
    // anywhere in the process goes to ReportFault, and then the process ends
    // by that signal whatever the answer: nothing is safe to run after such a
    // fault. The handlers run on an alternate stack, so that a stack
    // overflow on the installing thread is reported too. One guard at a
    // time; the destructor removes them.
    void InstallFaultHandlers();
    void RemoveFaultHandlers();

    // The report of a processor fault: the record becomes the fault (no
    // family, no type, the fault's text), the error line is logged first (it
    // must survive whatever the dialog does) and the dialog shown; the
    // running flag is cleared.
    void ReportFault(const FaultRecord& fault);

private:
    QFString Label() const;

    const QFString& stage;
    bool& running;
    CrashRecord record;
    bool handlersInstalled = false;
};
