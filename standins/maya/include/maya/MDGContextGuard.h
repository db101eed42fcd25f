#pragma once
// Makes a context current for the guard's lifetime.

#include <maya/MDGContext.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN

class OPENMAYA_EXPORT MDGContextGuard {
public:
    MDGContextGuard(const MDGContext& context);
    ~MDGContextGuard();
    MDGContextGuard(const MDGContextGuard&) = delete;
    MDGContextGuard& operator=(const MDGContextGuard&) = delete;

private:
    MDGContext m_previous;
};

OPENMAYA_NAMESPACE_CLOSE
