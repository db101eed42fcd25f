/*
 * Defines how layers are pointed to: weak handles come from SdfHandleTo, owning references from
 * TfRefPtr. The primary template has no body, so using SDF_DECLARE_HANDLES on a class without its
 * own specialization fails to compile.
 */
#ifndef PXR_USD_SDF_DECLARE_HANDLES_H
#define PXR_USD_SDF_DECLARE_HANDLES_H

#include "pxr/base/tf/refPtr.h"
#include "pxr/base/tf/weakPtr.h"
#include "pxr/pxr.h"
#include "pxr/usd/sdf/api.h"

#include <set>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class SdfLayer;

/// The handle types of a scene description object.
template <class T>
struct SdfHandleTo;

/// Layers are held through weak pointers.
template <>
struct SdfHandleTo<SdfLayer> {
    typedef TfWeakPtr<SdfLayer> Handle;
    typedef TfWeakPtr<const SdfLayer> ConstHandle;
    typedef std::vector<Handle> Vector;
    typedef std::vector<ConstHandle> ConstVector;
};

// Owning reference: it keeps the layer alive, which the weak Handle types do not.
typedef TfRefPtr<SdfLayer> SdfLayerRefPtr;
typedef std::vector<TfRefPtr<SdfLayer>> SdfLayerRefPtrVector;
typedef std::set<SdfHandleTo<SdfLayer>::Handle> SdfLayerHandleSet;

// With SdfLayer as cls this yields SdfLayerHandle, SdfLayerConstHandle, SdfLayerHandleVector and
// SdfLayerConstHandleVector. The caller supplies the final semicolon.
#define SDF_DECLARE_HANDLES(cls)                                  \
    typedef SdfHandleTo<class cls>::Handle cls##Handle;           \
    typedef SdfHandleTo<class cls>::ConstHandle cls##ConstHandle; \
    typedef SdfHandleTo<class cls>::Vector cls##HandleVector;     \
    typedef SdfHandleTo<class cls>::ConstVector cls##ConstHandleVector

PXR_NAMESPACE_CLOSE_SCOPE

#endif
