#include <standin/maya/faults.h>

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
    int count = 0;
};

namespace {

struct FaultTable {
    std::mutex mutex;
    // Counters are never destroyed (clearing zeroes them), so callers may keep pointers to them.
    std::list<FaultCounter> counters;
    std::unordered_map<std::string_view, FaultCounter*> byName;
    std::map<std::string, std::map<int, MStatus::MStatusCode>, std::less<>> armed;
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

MStatus::MStatusCode count_one(FaultTable& t, FaultCounter& counter) {
    const int n = ++counter.count;
    if (t.armed.empty()) {
        return MStatus::kSuccess;
    }
    auto it = t.armed.find(counter.name);
    if (it == t.armed.end()) {
        return MStatus::kSuccess;
    }
    auto hit = it->second.find(n);
    return hit == it->second.end() ? MStatus::kSuccess : hit->second;
}

}  // namespace

void fail_call(const std::string& function, int occurrence, MStatus::MStatusCode code) {
    auto& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.armed[function][occurrence] = code;
}

void clear_faults() {
    auto& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (FaultCounter& counter : t.counters) {
        counter.count = 0;
    }
    t.armed.clear();
}

int call_count(const std::string& function) {
    auto& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.byName.find(function);
    return it == t.byName.end() ? 0 : it->second->count;
}

FaultCounter* fault_counter(const std::string& function) {
    auto& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return find_or_add(t, function);
}

MStatus::MStatusCode take_fault(FaultCounter* counter) {
    auto& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return count_one(t, *counter);
}

MStatus::MStatusCode take_fault(const char* function) {
    auto& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return count_one(t, *find_or_add(t, function));
}

MStatus::MStatusCode take_fault(const char* derived, const char* base) {
    auto& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const std::string_view d(derived);
    const std::string_view b(base);
    MStatus::MStatusCode first = count_one(t, *find_or_add(t, d));
    if (d == b) {
        return first;
    }
    MStatus::MStatusCode second = count_one(t, *find_or_add(t, b));
    return first != MStatus::kSuccess ? first : second;
}

}  // namespace maya
}  // namespace standin
