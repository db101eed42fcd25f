/*
 * Counts calls by name and makes chosen occurrences of them return a chosen status. A call enters
 * through take_fault, which returns success at once while counting is off; otherwise it raises the
 * counter, optionally records the caller, and looks the occurrence up among the armed ones. One
 * process-wide table holds this state behind a mutex, with atomic flags that let the common path
 * avoid the lock. Occurrence numbers run from the last clear_faults, so clear first, then arm,
 * then make the calls.
 */
#include <standin/maya/faults.h>

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace standin {
namespace maya {

class FaultCounter {
public:
    explicit FaultCounter(std::string_view function) : name(function) {}
    // Keys of FaultTable::byName are views into this string, so it must neither change nor move;
    // list nodes keep their address.
    const std::string name;
    std::atomic<int> count{0};
};

namespace {

struct FaultTable {
    std::mutex mutex;
    // Counters are never destroyed (clearing zeroes them), so callers may keep pointers to them.
    std::list<FaultCounter> counters;
    std::unordered_map<std::string_view, FaultCounter*> byName;
    // Function name, then occurrence number, then the code to return.
    std::map<std::string, std::map<int, MStatus::MStatusCode>, std::less<>> armed;
    std::atomic<bool> anyArmed{false};  // lets counting skip the lock while nothing is armed
    std::atomic<bool> recording{false};
    std::vector<CountedCall> calls;  // while recording
};

FaultTable& table() {
    static FaultTable* t = new FaultTable;  // lives for the whole process
    return *t;
}

// Needs the table locked, because a new name changes both the list and the index.
FaultCounter* find_or_add(FaultTable& t, std::string_view name) {
    auto it = t.byName.find(name);
    if (it == t.byName.end()) {
        FaultCounter* counter = &t.counters.emplace_back(name);
        // The key views the counter's own copy of the name, since the argument may point into a
        // caller's temporary string.
        it = t.byName.emplace(counter->name, counter).first;
    }
    return it->second;
}

// Called with the table locked.
MStatus::MStatusCode armed_code(FaultTable& t, const FaultCounter& counter, int n) {
    auto it = t.armed.find(counter.name);
    if (it == t.armed.end()) {
        return MStatus::kSuccess;
    }
    // The match is exact, so an entry for occurrence 3 fails the third call and lets the fourth
    // succeed.
    auto hit = it->second.find(n);
    return hit == it->second.end() ? MStatus::kSuccess : hit->second;
}

bool is_host_library(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    for (const char* host : {"libFoundation.so", "libOpenMaya.so", "libOpenMayaRender.so"}) {
        // Comparing just the prefix also accepts names with a version suffix, such as
        // libFoundation.so.1.
        if (std::strncmp(name, host, std::strlen(host)) == 0) {
            return true;
        }
    }
    return false;
}

// The first frame outside the host's libraries, above the host's own frames (a sanitizer's
// interceptor of backtrace may come below them).
CountedCall caller_of(const FaultCounter& counter, int n) {
    CountedCall call;
    call.function = counter.name;
    call.occurrence = n;
    void* frames[64];
    const int depth = backtrace(frames, 64);
    // Frames seen before the first host library are skipped. If no outside frame follows within
    // the 64 captured, the call is returned without a caller or site set here.
    bool in_host = false;
    for (int i = 0; i < depth; ++i) {
        Dl_info info{};
        if (dladdr(frames[i], &info) == 0 || info.dli_fname == nullptr) {
            continue;
        }
        if (is_host_library(info.dli_fname)) {
            in_host = true;
        } else if (in_host) {
            const char* slash = std::strrchr(info.dli_fname, '/');
            call.caller = slash ? slash + 1 : info.dli_fname;
            call.site = frames[i];
            break;
        }
    }
    return call;
}

// Called without the lock.
MStatus::MStatusCode count_one(FaultTable& t, FaultCounter& counter) {
    // The atomic increment gives concurrent calls distinct numbers, starting at 1.
    const int n = ++counter.count;
    if (t.recording.load(std::memory_order_relaxed)) {
        // The stack is walked before locking, so other threads do not wait for it; recorded
        // entries may therefore land out of occurrence order.
        CountedCall call = caller_of(counter, n);
        std::lock_guard<std::mutex> lock(t.mutex);
        t.calls.push_back(std::move(call));
    }
    // Pairs with the release store in fail_call.
    if (!t.anyArmed.load(std::memory_order_acquire)) {
        return MStatus::kSuccess;
    }
    std::lock_guard<std::mutex> lock(t.mutex);
    return armed_code(t, counter, n);
}

}  // namespace

std::atomic<bool> g_counting_calls{false};

void fail_call(const std::string& function, int occurrence, MStatus::MStatusCode code) {
    auto& t = table();
    g_counting_calls.store(true, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(t.mutex);
    // Arming the same occurrence again replaces its code. If the count already stands at 3, arming
    // occurrence 2 has no effect until the counters are zeroed.
    t.armed[function][occurrence] = code;
    t.anyArmed.store(true, std::memory_order_release);
}

void clear_faults() {
    auto& t = table();
    g_counting_calls.store(true, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(t.mutex);
    for (FaultCounter& counter : t.counters) {
        counter.count = 0;
    }
    t.armed.clear();
    t.anyArmed.store(false, std::memory_order_release);
    t.calls.clear();
}

int call_count(const std::string& function) {
    auto& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.byName.find(function);
    // An unknown name reads as 0 and is not added to the table.
    return it == t.byName.end() ? 0 : it->second->count.load();
}

void record_callers(bool on) {
    auto& t = table();
    // Set even when recording is being turned off, so counting stays on afterwards.
    g_counting_calls.store(true, std::memory_order_relaxed);
    t.recording.store(on, std::memory_order_relaxed);
}

std::vector<CountedCall> counted_calls() {
    auto& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.calls;
}

std::size_t counted_call_count() {
    auto& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.calls.size();
}

FaultCounter* fault_counter(const std::string& function) {
    auto& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return find_or_add(t, function);
}

MStatus::MStatusCode take_fault(FaultCounter* counter) {
    return counting_calls() ? count_one(table(), *counter) : MStatus::kSuccess;
}

MStatus::MStatusCode take_fault(const char* function) {
    return counting_calls() ? take_fault(fault_counter(function)) : MStatus::kSuccess;
}

}  // namespace maya
}  // namespace standin
