/*
 * Describes one input or output of a node and decides whether two properties can be joined. Type
 * and default value are kept as given at construction, and the Sdf accessors pass them on without
 * converting them.
 */
#include "pxr/usd/ndr/property.h"

#include "pxr/base/tf/stringUtils.h"
#include "pxr/usd/sdf/types.h"

PXR_NAMESPACE_OPEN_SCOPE

NdrProperty::NdrProperty(const TfToken& name, const TfToken& type, const VtValue& defaultValue,
                         bool isOutput, size_t arraySize, bool isDynamicArray,
                         const NdrTokenMap& metadata)
    : _name(name),
      _type(type),
      _defaultValue(defaultValue),
      _isOutput(isOutput),
      _arraySize(arraySize),
      _isDynamicArray(isDynamicArray),
      _isConnectable(true),
      _metadata(metadata) {}

NdrProperty::~NdrProperty() = default;

std::string NdrProperty::GetInfoString() const {
    return TfStringPrintf("%s (type: '%s'); %s", _name.GetText(), _type.GetText(),
                          _isOutput ? "output" : "input");
}

bool NdrProperty::IsConnectable() const {
    return _isConnectable;
}

bool NdrProperty::CanConnectTo(const NdrProperty& other) const {
    // A connection needs one output and one input, whichever of them is asked. The types must then
    // match exactly, as must the array sizes: nothing is converted.
    if (_isOutput == other._isOutput) {
        return false;
    }
    return _type == other._type && _arraySize == other._arraySize;
}

NdrSdfTypeIndicator NdrProperty::GetTypeAsSdfType() const {
    // Whatever the property's type, the Sdf type reported is Token; the property's own type name
    // travels beside it.
    return NdrSdfTypeIndicator(SdfValueTypeNames->Token, _type, false);
}

const VtValue& NdrProperty::GetDefaultValueAsSdfType() const {
    return _defaultValue;
}

PXR_NAMESPACE_CLOSE_SCOPE
