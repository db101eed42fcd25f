/*
 * Shares sampler states between users: a caller fills an MSamplerStateDesc, trades it for a const
 * MSamplerState through acquireSamplerState(), and gives that back with releaseSamplerState(). The
 * order of the three classes matters, because the description has members of enum types nested in
 * the other two and so must be defined last.
 */
#pragma once
// Device states shared between their users: sampler states.

#include <maya/MStatus.h>
#include <maya/MTypes.h>

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {
struct RenderAccess;

class OPENMAYARENDER_EXPORT MStateManager {
public:
    enum CompareMode {
        kCompareNever = 1,
        kCompareLess = 2,
        kCompareEqual = 3,
        kCompareLessEqual = 4,
        kCompareGreater = 5,
        kCompareNotEqual = 6,
        kCompareGreaterEqual = 7,
        kCompareAlways = 8
    };

    // One state per distinct description, shared and counted; release once per acquire.
    static const MSamplerState* acquireSamplerState(const MSamplerStateDesc& samplerStateDesc,
                                                    MStatus* ReturnStatus = NULL);
    static void releaseSamplerState(const MSamplerState* state);

    static const char* className();

private:
    MStateManager();
    ~MStateManager();
    friend struct RenderAccess;
};

class OPENMAYARENDER_EXPORT MSamplerState {
public:
    // The filter names map to bits: 0x1 for linear between mip levels, 0x4 for linear
    // magnification, 0x10 for linear minification. Thus kMinMagLinear_MipPoint is 0x10 + 0x4 =
    // 0x14, and kMinMagMipLinear adds 0x1 to reach 0x15.
    enum TextureFilter {
        kMinMagMipPoint = 0,
        kMinMagPoint_MipLinear = 0x1,
        kMinPoint_MagLinear_MipPoint = 0x4,
        kMinPoint_MagMipLinear = 0x5,
        kMinLinear_MagMipPoint = 0x10,
        kMinLinear_MagPoint_MipLinear = 0x11,
        kMinMagLinear_MipPoint = 0x14,
        kMinMagMipLinear = 0x15,
        kAnisotropic = 0x55
    };

    enum TextureAddress { kTexWrap = 1, kTexMirror = 2, kTexClamp = 3, kTexBorder = 4 };

    const MSamplerStateDesc& desc(MStatus* ReturnStatus = NULL) const;
    void* resourceHandle() const;

    static const char* className();

private:
    MSamplerState();
    ~MSamplerState();
    MSamplerState(const MSamplerState&) = delete;
    MSamplerState& operator=(const MSamplerState&) = delete;
    friend struct RenderAccess;
    // Held by pointer because MSamplerStateDesc is still an incomplete type at this point.
    MSamplerStateDesc* fDesc;
};

class OPENMAYARENDER_EXPORT MSamplerStateDesc {
public:
    MSamplerStateDesc();
    ~MSamplerStateDesc();
    MSamplerStateDesc(const MSamplerStateDesc& other);
    MSamplerStateDesc& operator=(const MSamplerStateDesc& other);
    // Zero-filling is no substitute for this: neither CompareMode nor TextureAddress has an
    // enumerator with value 0.
    void setDefaults();

    MSamplerState::TextureFilter filter;
    MStateManager::CompareMode comparisonFn;
    MSamplerState::TextureAddress addressU;
    MSamplerState::TextureAddress addressV;
    MSamplerState::TextureAddress addressW;
    float borderColor[4];
    float mipLODBias;
    unsigned int minLOD;
    unsigned int maxLOD;
    unsigned int maxAnisotropy;
    unsigned int coordCount;
    unsigned int elementIndex;

    static const char* className();
};

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
