// Maya's colour management fragments: for each input colour space it knows, a shade fragment
// that takes a texel's colour to the rendering space (scene-linear Rec.709), registered when
// first asked for; and the view transform applied to drawn pictures.

#include "viewport_state.h"

#include <maya/MFragmentManager.h>

#include <string>

namespace standin::maya::render {
namespace {

// The fragment of one conversion; `body` computes colorOut from colorIn.
std::string transform_fragment(const std::string& name, const std::string& body) {
    // The GLSL function takes the fragment's own name, so different conversions define different
    // functions and can sit in one combined program. `name` must therefore be a valid GLSL
    // identifier.
    return "<fragment uiName=\"" + name + "\" name=\"" + name +
           "\" type=\"plumbing\" class=\"ShadeFragment\" version=\"1.0\" feature_level=\"0\">\n"
           "  <description><![CDATA[Colour management input transform.]]></description>\n"
           "  <properties>\n    <float3 name=\"colorIn\" />\n  </properties>\n"
           "  <values>\n    <float3 name=\"colorIn\" value=\"0.0,0.0,0.0\" />\n  </values>\n"
           "  <outputs>\n    <float3 name=\"colorOut\" />\n  </outputs>\n"
           "  <implementation>\n"
           "    <implementation render=\"OGSRenderer\" language=\"GLSL\" lang_version=\"3.0\">\n"
           "      <function_name val=\"" +
           name + "\" />\n      <source><![CDATA[\nvec3 " + name + "(vec3 colorIn)\n{\n" + body +
           "}\n]]></source>\n    </implementation>\n  </implementation>\n</fragment>\n";
}

}  // namespace

// Picks the conversion by exact, case-sensitive name. An unknown colour space returns false before
// `fragment` is written; a known one is parsed and stored on first request, and later calls find
// it by name.
bool color_transform(const std::string& color_space, std::string& fragment) {
    std::string body;
    if (color_space == "sRGB") {
        fragment = "colorManagement_sRGB_to_renderingSpace";
        // The max keeps the base of pow positive, since GLSL leaves pow of a negative base
        // undefined. step picks a branch per component: 0.02 becomes 0.02 / 12.92, about 0.0015,
        // while 0.5 takes the power branch and becomes about 0.214.
        body =
            "    vec3 c = max(colorIn, vec3(0.0));\n"
            "    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), "
            "step(vec3(0.04045), c));\n";
    } else if (color_space == "Raw" ||
               color_space == Autodesk::Maya::OpenMaya20240000::detail::renderingSpaceName()) {
        // These spaces need no conversion and share one fragment, registered once whichever is
        // asked for first.
        fragment = "colorManagement_identity";
        body = "    return colorIn;\n";
    } else {
        return false;
    }
    State& s = state();
    if (!s.fragments.count(fragment)) {
        FragmentInfo info;
        const std::string xml = transform_fragment(fragment, body);
        if (!parse_shade_fragment(xml.c_str(), info))
            return false;
        info.hidden = true;
        // The XML is stored beside the parsed info because the GLSL source is read from it when a
        // program is combined.
        s.fragments[fragment] = Fragment{std::move(info), xml, true};
    }
    return true;
}

bool view_transform_on() {
    return Autodesk::Maya::OpenMaya20240000::detail::colorManagementEnabled();
}

}  // namespace standin::maya::render

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace MHWRender {

MStatus MFragmentManager::getColorManagementFragmentInfo(const MString& colorSpace,
                                                         MString& fragmentName, MString& inputName,
                                                         MString& outputName) {
    std::string fragment;
    if (!standin::maya::render::color_transform(colorSpace.asChar(), fragment))
        return MStatus::kFailure;
    // The caller's strings are written only on success. The input and output names must match
    // those declared in transform_fragment.
    fragmentName = fragment.c_str();
    inputName = "colorIn";
    outputName = "colorOut";
    return MStatus::kSuccess;
}

}  // namespace MHWRender
OPENMAYA_NAMESPACE_CLOSE
