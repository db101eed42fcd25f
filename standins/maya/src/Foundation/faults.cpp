#include <standin/maya/faults.h>

#include <atomic>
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
    const std::string name;
    std::atomic<int> count{0};
};

namespace {

struct FaultTable {
    std::mutex mutex;
    // Counters are never destroyed (clearing zeroes them), so callers may keep pointers to them.
    std::list<FaultCounter> counters;
    std::unordered_map<std::string_view, FaultCounter*> byName;
    std::map<std::string, std::map<int, MStatus::MStatusCode>, std::less<>> armed;
    std::atomic<bool> anyArmed{false};  // lets counting skip the lock while nothing is armed
};

FaultTable& table() {
    static FaultTable* t = new FaultTable;  // lives for the whole process
    return *t;
}

FaultCounter* find_or_add(FaultTable& t, std::string_view name) {
    auto it = t.byName.find(name);
    if (it == t.byName.end()) {
        FaultCounter* counter = &t.counters.emplace_back(name);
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
    auto hit = it->second.find(n);
    return hit == it->second.end() ? MStatus::kSuccess : hit->second;
}

// Called without the lock.
MStatus::MStatusCode count_one(FaultTable& t, FaultCounter& counter) {
    const int n = ++counter.count;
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
}

int call_count(const std::string& function) {
    auto& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.byName.find(function);
    return it == t.byName.end() ? 0 : it->second->count.load();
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
