/*
 * Serves asset contents from an ordinary file on disk. Open yields an asset only if the file could
 * be opened, and the asset then owns the FILE handle until its destructor closes it.
 */
#include "pxr/usd/ar/asset.h"
#include "pxr/base/arch/fileSystem.h"
#include "pxr/usd/ar/filesystemAsset.h"

#include <cstring>

PXR_NAMESPACE_OPEN_SCOPE

ArAsset::ArAsset() {}
ArAsset::~ArAsset() {}

std::shared_ptr<ArFilesystemAsset> ArFilesystemAsset::Open(const ArResolvedPath& resolvedPath) {
    FILE* f = resolvedPath ? ArchOpenFile(resolvedPath.GetPathString().c_str(), "rb") : nullptr;
    return f ? std::make_shared<ArFilesystemAsset>(f) : nullptr;
}

ArFilesystemAsset::ArFilesystemAsset(FILE* file) : _file(file) {}

ArFilesystemAsset::~ArFilesystemAsset() {
    if (_file)
        fclose(_file);
}

size_t ArFilesystemAsset::GetSize() const {
    int64_t n = ArchGetFileLength(_file);
    // A failed length query comes back negative and is reported as size 0.
    return n < 0 ? 0 : size_t(n);
}

std::shared_ptr<const char> ArFilesystemAsset::GetBuffer() const {
    size_t size = GetSize();
    // One extra byte leaves room for the terminator: a 5-byte file gets 6 bytes with '\0' at index
    // 5. The array deleter is needed because the memory comes from new[].
    std::shared_ptr<char> buffer(new char[size + 1], std::default_delete<char[]>());
    size_t n = Read(buffer.get(), size, 0);
    // Uses the count actually read, so a short read is still terminated right after its data.
    buffer.get()[n] = '\0';
    return buffer;
}

size_t ArFilesystemAsset::Read(void* buffer, size_t count, size_t offset) const {
    if (!_file || fseek(_file, long(offset), SEEK_SET) != 0)
        return 0;
    return fread(buffer, 1, count, _file);
}

// The asset keeps ownership, so callers must not close the handle or use it after the asset is
// gone.
std::pair<FILE*, size_t> ArFilesystemAsset::GetFileUnsafe() const {
    return {_file, 0};
}

PXR_NAMESPACE_CLOSE_SCOPE
