/*
 * Hands out shader instances assembled from fragments and lets callers fill in their parameters by
 * name. The usual path is getFragmentShader(), a null check, setParameter() calls for values,
 * textures and samplers, and finally releaseShader(). Constructors and destructors of both the
 * manager and the instances are private, so callers can neither create nor delete them and an
 * instance's lifetime runs through the manager.
 */
#pragma once
// Shader instances built from registered fragments, and the effect cache behind them.

#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {
struct RenderAccess;
// The callback type uses these two classes only by reference, so declarations are enough here.
class MDrawContext;
class MRenderItemList;

// A texture to bind; the shader instance takes a reference of its own.
struct OPENMAYARENDER_EXPORT MTextureAssignment {
    MTexture* texture;
};

// The wrapper gives render targets a setParameter() overload of their own; a bare MRenderTarget
// pointer would convert to bool and select that overload instead.
struct OPENMAYARENDER_EXPORT MRenderTargetAssignment {
    MRenderTarget* target;
};

class OPENMAYARENDER_EXPORT MShaderInstance {
public:
    enum ParameterType {
        kInvalid,
        kBoolean,
        kInteger,
        kFloat,
        kFloat2,
        kFloat3,
        kFloat4,
        kFloat4x4Row,
        kFloat4x4Col,
        kTexture1,
        kTexture2,
        kTexture3,
        kTextureCube,
        kSampler
    };

    // There is no user-data argument, so a callback shared by several shaders tells them apart by
    // the shaderInstance pointer.
    typedef void (*DrawCallback)(MDrawContext& context, const MRenderItemList& renderItemList,
                                 MShaderInstance* shaderInstance);

    void parameterList(MStringArray& list) const;
    ParameterType parameterType(const MString& parameterName) const;
    bool isArrayParameter(const MString& parameterName) const;
    bool isVaryingParameter(const MString& parameterName) const;
    MString semantic(const MString& parameterName) const;

    MStatus setParameter(const MString& parameterName, bool value);
    MStatus setParameter(const MString& parameterName, int value);
    // A double converts equally well to bool, int and float, which makes the call ambiguous: pass
    // 0.5f, not 0.5.
    MStatus setParameter(const MString& parameterName, float value);
    // The pointer carries no length, so the array must hold as many floats as the parameter's type
    // takes: three for kFloat3, sixteen for a 4x4 matrix.
    MStatus setParameter(const MString& parameterName, const float* value);
    MStatus setParameter(const MString& parameterName, const MFloatVector& value);
    MStatus setParameter(const MString& parameterName, const MMatrix& value);
    MStatus setParameter(const MString& parameterName, const MFloatMatrix& value);
    // The assignment is taken by non-const reference, so it must be a named variable and not a
    // temporary.
    MStatus setParameter(const MString& parameterName, MTextureAssignment& textureAssignment);
    MStatus setParameter(const MString& parameterName, MRenderTargetAssignment& targetAssignment);
    MStatus setParameter(const MString& parameterName, const MSamplerState& sampler);

    MStatus setArrayParameter(const MString& parameterName, const bool* values, unsigned int count);
    MStatus setArrayParameter(const MString& parameterName, const int* values, unsigned int count);
    MStatus setArrayParameter(const MString& parameterName, const float* values,
                              unsigned int count);
    MStatus setArrayParameter(const MString& parameterName, const MMatrix* values,
                              unsigned int count);

    static const char* className();

private:
    MShaderInstance();
    ~MShaderInstance();
    MShaderInstance(const MShaderInstance&) = delete;
    MShaderInstance& operator=(const MShaderInstance&) = delete;
    friend struct RenderAccess;
    void* fData;
};

class OPENMAYARENDER_EXPORT MShaderManager {
public:
    // A new shader instance drawing the registered fragment or fragment graph, or null.
    MShaderInstance* getFragmentShader(const MString& fragmentName, const MString& structOutputName,
                                       bool decorateFragment,
                                       MShaderInstance::DrawCallback preCb = NULL,
                                       MShaderInstance::DrawCallback postCb = NULL) const;
    // Call this once for an instance obtained from getFragmentShader(), and do not use the pointer
    // afterwards.
    void releaseShader(MShaderInstance* shader) const;

    void addShaderPath(const MString& path) const;

    // Forgets every effect compiled from fragments, so that changed fragments take effect.
    MStatus clearEffectCache() const;

    static const char* className();

private:
    MShaderManager();
    ~MShaderManager();
    MShaderManager(const MShaderManager&) = delete;
    MShaderManager& operator=(const MShaderManager&) = delete;
    friend struct RenderAccess;
};

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE

namespace MHWRender {
using Autodesk::Maya::OpenMaya20240000::MHWRender::MDrawContext;
using Autodesk::Maya::OpenMaya20240000::MHWRender::MRenderItemList;
}  // namespace MHWRender
