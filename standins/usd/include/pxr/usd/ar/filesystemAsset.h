/*
 * Implements ArAsset over a C FILE handle, which is its only state. Open goes from a resolved path
 * to an asset, while the constructor wraps a handle that is already open.
 */
#ifndef PXR_USD_AR_FILESYSTEM_ASSET_H
#define PXR_USD_AR_FILESYSTEM_ASSET_H

#include "pxr/pxr.h"
#include "pxr/usd/ar/api.h"
#include "pxr/usd/ar/asset.h"
#include "pxr/usd/ar/resolvedPath.h"

#include <cstdio>
#include <memory>

PXR_NAMESPACE_OPEN_SCOPE

/// An asset read from a file on disk.
class ArFilesystemAsset : public ArAsset {
public:
    /// Null if the file cannot be opened.
    AR_API static std::shared_ptr<ArFilesystemAsset> Open(const ArResolvedPath& resolvedPath);

    AR_API explicit ArFilesystemAsset(FILE* file);
    AR_API ~ArFilesystemAsset() override;

    AR_API size_t GetSize() const override;
    AR_API std::shared_ptr<const char> GetBuffer() const override;
    AR_API size_t Read(void* buffer, size_t count, size_t offset) const override;
    // The second value is the offset in the file at which the asset's bytes begin.
    AR_API std::pair<FILE*, size_t> GetFileUnsafe() const override;

private:
    FILE* _file;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
