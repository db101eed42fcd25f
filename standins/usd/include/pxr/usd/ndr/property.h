/*
 * Describes one input or output of a node: its name, type, default value, array shape and
 * metadata. The base class holds the data, and virtual methods let derived property types change
 * how connections and Sdf types are worked out.
 */
#ifndef PXR_USD_NDR_PROPERTY_H
#define PXR_USD_NDR_PROPERTY_H

#include "pxr/base/tf/token.h"
#include "pxr/base/vt/value.h"
#include "pxr/pxr.h"
#include "pxr/usd/ndr/api.h"
#include "pxr/usd/ndr/declare.h"
#include "pxr/usd/ndr/sdfTypeIndicator.h"

PXR_NAMESPACE_OPEN_SCOPE

/// An input or output of a node.
class NdrProperty {
public:
    NDR_API NdrProperty(const TfToken& name, const TfToken& type, const VtValue& defaultValue,
                        bool isOutput, size_t arraySize, bool isDynamicArray,
                        const NdrTokenMap& metadata);
    NDR_API virtual ~NdrProperty();

    const TfToken& GetName() const { return _name; }
    const TfToken& GetType() const { return _type; }
    const VtValue& GetDefaultValue() const { return _defaultValue; }
    bool IsOutput() const { return _isOutput; }
    // A dynamic array may have size 0, so the size alone does not decide: size 3 is an array, and
    // so is size 0 with the dynamic flag.
    bool IsArray() const { return _arraySize > 0 || _isDynamicArray; }
    bool IsDynamicArray() const { return _isDynamicArray; }
    // Returns 0 for a property that is not an array; check IsDynamicArray before reading 0 as a
    // scalar.
    int GetArraySize() const { return static_cast<int>(_arraySize); }

    NDR_API virtual std::string GetInfoString() const;
    virtual const NdrTokenMap& GetMetadata() const { return _metadata; }
    NDR_API virtual bool IsConnectable() const;
    NDR_API virtual bool CanConnectTo(const NdrProperty& other) const;
    NDR_API virtual NdrSdfTypeIndicator GetTypeAsSdfType() const;
    // Returns a reference, so an override must return a stored value and not a temporary.
    NDR_API virtual const VtValue& GetDefaultValueAsSdfType() const;

protected:
    NdrProperty& operator=(const NdrProperty&) = delete;

    TfToken _name;
    TfToken _type;
    VtValue _defaultValue;
    bool _isOutput;
    size_t _arraySize;
    bool _isDynamicArray;
    // Not a constructor argument, so the constructor has to give it a value itself.
    bool _isConnectable;
    NdrTokenMap _metadata;
};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
