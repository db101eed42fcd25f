/*
 * Records pointers in a mutex-guarded vector that is never freed, which keeps them reachable until
 * exit.
 */
#include "pxr/base/tf/staticData.h"

#include <mutex>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

void Tf_KeepReachable(const void* p) {
    static std::mutex* mutex = new std::mutex;
    static std::vector<const void*>* kept = new std::vector<const void*>;
    std::lock_guard<std::mutex> lock(*mutex);
    kept->push_back(p);
}

PXR_NAMESPACE_CLOSE_SCOPE
