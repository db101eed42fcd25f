#ifndef PXR_USD_AR_ASSET_H
#define PXR_USD_AR_ASSET_H

#include "pxr/pxr.h"
#include "pxr/usd/ar/api.h"

#include <cstdio>
#include <memory>
#include <utility>

PXR_NAMESPACE_OPEN_SCOPE

/// Read access to the bytes of a resolved asset.
class ArAsset {
public:
    AR_API virtual ~ArAsset();
    ArAsset(const ArAsset&) = delete;
    ArAsset& operator=(const ArAsset&) = delete;

    virtual size_t GetSize() const = 0;
    virtual std::shared_ptr<const char> GetBuffer() const = 0;
    /// Copies up to \p count bytes from \p offset; returns the number copied.
    virtual size_t Read(void* buffer, size_t count, size_t offset) const = 0;
    virtual std::pair<FILE*, size_t> GetFileUnsafe() const = 0;

protected:
    AR_API ArAsset();
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
