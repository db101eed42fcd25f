#pragma once
// Fault injection on named host calls, for tests.

#include <maya/MStatus.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace standin {
namespace maya {

// Arms a fault: the `occurrence`-th call (1-based, counted from the last clear) of the host
// function `function` ("Class::method") fails with `code`. A call through a derived function set
// counts under both names, e.g. "MFnNumericAttribute::setKeyable" and "MFnAttribute::setKeyable".
FND_EXPORT void fail_call(const std::string& function, int occurrence,
                          MStatus::MStatusCode code = MStatus::kFailure);
FND_EXPORT void clear_faults();
// Calls of `function` since the last clear_faults(). Calls are counted from the first
// clear_faults() or fail_call() of the process on (reset_session() clears), so a process that
// uses neither pays nothing for the counting.
FND_EXPORT int call_count(const std::string& function);

// One counted call and the code that made it: the first library or executable on the stack that
// is not one of the host's own (Foundation, OpenMaya, OpenMayaRender).
struct CountedCall {
    std::string function;
    int occurrence = 0;          // of `function`, as fail_call counts it
    std::string caller;          // file name of that library or executable, without its folder
    const void* site = nullptr;  // the return address in it: one call through a derived
                                 // function set gives two names with the same site
};
// While on, counted calls are recorded with their callers (slow: each one walks the stack).
FND_EXPORT void record_callers(bool on);
// The calls recorded since the last clear_faults(), oldest first.
FND_EXPORT std::vector<CountedCall> counted_calls();
// How many of them there are.
FND_EXPORT std::size_t counted_call_count();
// Whether calls are being counted.
FND_EXPORT extern std::atomic<bool> g_counting_calls;
inline bool counting_calls() {
    return g_counting_calls.load(std::memory_order_relaxed);
}
// For stand-in code: counts one call of `function` and returns the armed code or kSuccess.
FND_EXPORT MStatus::MStatusCode take_fault(const char* function);

// The counter of one function name, valid for the rest of the process: counting through it
// spares the name lookup that stand-in calls would otherwise pay on every call.
class FaultCounter;
FND_EXPORT FaultCounter* fault_counter(const std::string& function);
FND_EXPORT MStatus::MStatusCode take_fault(FaultCounter* counter);

}  // namespace maya
}  // namespace standin
