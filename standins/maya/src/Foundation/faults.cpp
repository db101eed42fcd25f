#include <standin/maya/faults.h>

#include <list>
#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace standin {
namespace maya {

namespace {

struct FaultTable {
    std::mutex mutex;
    // Keyed by views of the names kept in `names`, so that counting a known name allocates
    // nothing.
    std::list<std::string> names;
    std::unordered_map<std::string_view, int> counts;
    std::map<std::string, std::map<int, MStatus::MStatusCode>, std::less<>> armed;
};

FaultTable& table() {
    static FaultTable* t = new FaultTable;  // lives for the whole process
    return *t;
}

MStatus::MStatusCode count_one(FaultTable& t, std::string_view name) {
    auto counted = t.counts.find(name);
    if (counted == t.counts.end()) {
        t.names.emplace_back(name);
        counted = t.counts.emplace(t.names.back(), 0).first;
    }
    const int n = ++counted->second;
    if (t.armed.empty()) {
        return MStatus::kSuccess;
    }
    auto it = t.armed.find(name);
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
    t.counts.clear();
    t.names.clear();
    t.armed.clear();
}

int call_count(const std::string& function) {
    auto& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.counts.find(function);
    return it == t.counts.end() ? 0 : it->second;
}

MStatus::MStatusCode take_fault(const char* function) {
    auto& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return count_one(t, function);
}

MStatus::MStatusCode take_fault(const char* derived, const char* base) {
    auto& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    const std::string_view d(derived);
    const std::string_view b(base);
    MStatus::MStatusCode first = count_one(t, d);
    if (d == b) {
        return first;
    }
    MStatus::MStatusCode second = count_one(t, b);
    return first != MStatus::kSuccess ? first : second;
}

}  // namespace maya
}  // namespace standin
