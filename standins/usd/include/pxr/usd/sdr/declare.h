/*
 * Forward-declares the shader node and property classes with their pointer aliases, so headers can
 * name them without the full definitions. The vector and map aliases hold const raw pointers and
 * own nothing; ownership is expressed by the UniquePtr aliases, which need the complete class
 * wherever they destroy an object.
 */
#ifndef PXR_USD_SDR_DECLARE_H
#define PXR_USD_SDR_DECLARE_H

#include "pxr/pxr.h"
#include "pxr/usd/ndr/declare.h"
#include "pxr/usd/sdr/api.h"

#include <memory>
#include <unordered_map>
#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

class SdrShaderNode;
class SdrShaderProperty;

using SdrShaderNodePtr = SdrShaderNode*;
using SdrShaderNodeConstPtr = const SdrShaderNode*;
using SdrShaderNodeUniquePtr = std::unique_ptr<SdrShaderNode>;
using SdrShaderNodePtrVec = std::vector<SdrShaderNodeConstPtr>;

using SdrShaderPropertyPtr = SdrShaderProperty*;
using SdrShaderPropertyConstPtr = const SdrShaderProperty*;
using SdrShaderPropertyUniquePtr = std::unique_ptr<SdrShaderProperty>;
using SdrPropertyMap = std::unordered_map<TfToken, SdrShaderPropertyConstPtr, TfToken::HashFunctor>;

PXR_NAMESPACE_CLOSE_SCOPE

#endif
