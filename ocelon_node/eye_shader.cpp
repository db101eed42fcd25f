/*
 * Defines a Maya dependency node that holds an eye's shading parameters and, when evaluated,
 * copies pupilColor to outColor. The plug-in's load hands creator and initialize to Maya;
 * initialize builds the attributes once for the node type and leaves their handles in static
 * members shared by all instances. Those handles are null until then, so compute and the USD
 * writer, which look plugs up through them, depend on the node type being registered first. The
 * drawing itself happens elsewhere: the classification strings connect the node to its Viewport
 * 2.0 override.
 */
#include "eye_shader.h"

#include <maya/MDataHandle.h>
#include <maya/MFloatVector.h>
#include <maya/MFnAttribute.h>
#include <maya/MFnData.h>
#include <maya/MFnMatrixAttribute.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnNumericData.h>
#include <maya/MFnStringData.h>
#include <maya/MFnTypedAttribute.h>

// Definition order is initialisation order: FULL_CLASSIFICATION is built from
// DRAW_DB_CLASSIFICATION.
const MString EyeShaderNode::TYPE_NAME("dolvexEyeShader");
// Binary Maya scenes identify a node's type by this number, so changing it cuts existing scenes
// off from their eye shader nodes.
const MTypeId EyeShaderNode::TYPE_ID(0x525458);
// The shading override is registered and deregistered under this same string, so it has to stay a
// part of the full classification for Viewport 2.0 to match node and override.
const MString EyeShaderNode::DRAW_DB_CLASSIFICATION("drawdb/shader/surface/dolvexEyeShader");
// Colons separate independent classifications. The result is
// "shader/surface:shader/displacement:drawdb/shader/surface/dolvexEyeShader".
const MString EyeShaderNode::FULL_CLASSIFICATION =
    MString("shader/surface:shader/displacement:") + EyeShaderNode::DRAW_DB_CLASSIFICATION;
// Registration and deregistration of the override both pass this id together with the draw
// classification; the pair must be the same in both calls.
const MString EyeShaderNode::DRAW_REGISTRANT_ID("dolvexEyeShaderPlugin");

MObject EyeShaderNode::m_texture_file_attr;
MObject EyeShaderNode::m_gaze_locator_attr;
MObject EyeShaderNode::m_eye_pivot_attr;
MObject EyeShaderNode::m_iris_scale_x_attr;
MObject EyeShaderNode::m_iris_scale_y_attr;
MObject EyeShaderNode::m_pupil_scale_x_attr;
MObject EyeShaderNode::m_pupil_scale_y_attr;
MObject EyeShaderNode::m_cat_eye_attr;
MObject EyeShaderNode::m_pupil_color_attr;
MObject EyeShaderNode::m_ior_attr;
MObject EyeShaderNode::m_specular_roughness;
MObject EyeShaderNode::m_iris_depth;
MObject EyeShaderNode::m_enable_pref;
MObject EyeShaderNode::m_out_color_attr;

// Defaulting these members outside the class body has their code emitted in this library, where
// other plug-ins that use the exported class link to it.
EyeShaderNode::EyeShaderNode() = default;
EyeShaderNode::EyeShaderNode(const EyeShaderNode&) = default;
EyeShaderNode& EyeShaderNode::operator=(const EyeShaderNode&) = default;
EyeShaderNode::~EyeShaderNode() = default;

// Maya calls this for each new node and owns the returned object.
void* EyeShaderNode::creator() {
    return new EyeShaderNode();
}

// Works in three passes: create and configure each attribute, add them all to the node type, then
// declare what outColor depends on. From gazeLocator on, the first failure is returned at once and
// so makes the registerNode call in the plug-in's load fail. A new input needs a step in every
// pass.
MStatus EyeShaderNode::initialize() {
    MStatus status;
    MFnTypedAttribute typed;
    MFnMatrixAttribute matrix;
    // One function set serves all numeric attributes. Each create call attaches it to the
    // attribute just made, so the setters must directly follow their own create; moved below the
    // next one, they would change the wrong attribute.
    MFnNumericAttribute num;
    const auto kFloat = MFnNumericData::kFloat;

    // The texture file's setters only report: a failure leaves the attribute usable.
    MObject empty_text = MFnStringData().create();
    m_texture_file_attr = typed.create("file", "f", MFnData::kString, empty_text);
    CHECK_MSTATUS(typed.setKeyable(true));
    CHECK_MSTATUS(typed.setStorable(true));
    CHECK_MSTATUS(typed.setReadable(true));
    CHECK_MSTATUS(typed.setWritable(true));
    // The filename flag marks the string as a path, so that Maya's file handling treats it as one.
    MFnAttribute file(m_texture_file_attr);
    CHECK_MSTATUS(file.setUsedAsFilename(true));

    // A single-precision matrix here; the USD writer exports it as Matrix4d.
    m_gaze_locator_attr = matrix.create("gazeLocator", "gl", MFnMatrixAttribute::kFloat, &status);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = matrix.setKeyable(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    // Tells Viewport 2.0 that a change of this attribute changes the look of the shader.
    status = matrix.setAffectsAppearance(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    // createPoint makes a compound with three float children, for X, Y and Z. Only the parent
    // handle is kept, and adding the parent brings the children along.
    m_eye_pivot_attr = num.createPoint("eyePivot", "ep", &status);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setDefault(0.0, 0.0, 0.0);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setKeyable(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setAffectsAppearance(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    // The soft limits only set the slider's span. A typed value such as 1.3 is still accepted, so
    // users of the iris and pupil scales cannot count on 0 to 1.
    m_iris_scale_x_attr = num.create("irisScaleX", "isx", kFloat, 0.4, &status);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setSoftMin(0.0);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setSoftMax(1.0);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setKeyable(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setAffectsAppearance(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    m_iris_scale_y_attr = num.create("irisScaleY", "isy", kFloat, 0.4, &status);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setSoftMin(0.0);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setSoftMax(1.0);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setKeyable(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setAffectsAppearance(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    m_pupil_scale_x_attr = num.create("pupilScaleX", "psx", kFloat, 0.2, &status);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setSoftMin(0.0);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setSoftMax(1.0);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setKeyable(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setAffectsAppearance(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    m_pupil_scale_y_attr = num.create("pupilScaleY", "psy", kFloat, 0.2, &status);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setSoftMin(0.0);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setSoftMax(1.0);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setKeyable(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setAffectsAppearance(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    // No limits of either kind: negative values and values above 1 are possible.
    m_cat_eye_attr = num.create("catEye", "ce", kFloat, 0.0, &status);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setKeyable(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setAffectsAppearance(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    // A compound of three float children, like the pivot, but for red, green and blue. compute
    // reads it as one float vector.
    m_pupil_color_attr = num.createColor("pupilColor", "pc", &status);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setDefault(0.0f, 0.0f, 0.0f);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setKeyable(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setAffectsAppearance(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    m_ior_attr = num.create("ior", "ior", kFloat, 1.5, &status);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setKeyable(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setAffectsAppearance(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    m_specular_roughness = num.create("specularRoughness", "spr", kFloat, 0.5, &status);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    // Unlike the soft limits, this is a hard minimum for values set on the plug, so a roughness of
    // 0 cannot be entered.
    status = num.setMin(0.015);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setSoftMin(0.015);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setSoftMax(1.0);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setKeyable(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setAffectsAppearance(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    m_iris_depth = num.create("irisDepth", "ird", kFloat, 1.0, &status);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    // Hard and soft limits coincide at 0 and 1, so the slider already spans the whole permitted
    // range.
    status = num.setMin(0.0);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setSoftMin(0.0);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setSoftMax(1.0);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setMax(1.0);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setKeyable(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setAffectsAppearance(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    // The USD writer turns this switch into the integer 1 or 0, and adds a reader for the
    // reference position when it is on.
    m_enable_pref = num.create("enablePref", "epr", MFnNumericData::kBoolean, 0.0, &status);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setDefault(false);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setKeyable(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setAffectsAppearance(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    m_out_color_attr = num.createColor("outColor", "oc", &status);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    // Not writable means that nothing can be connected into outColor; not storable, set next,
    // keeps it out of saved scenes. Its value comes from compute alone.
    status = num.setWritable(false);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setStorable(false);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = num.setAffectsAppearance(true);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    // Attributes are added once they are fully configured, and all of them before the first
    // attributeAffects call, which accepts only attributes the node type already has.
    status = addAttribute(m_texture_file_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = addAttribute(m_gaze_locator_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = addAttribute(m_eye_pivot_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = addAttribute(m_iris_scale_x_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = addAttribute(m_iris_scale_y_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = addAttribute(m_pupil_scale_x_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = addAttribute(m_pupil_scale_y_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = addAttribute(m_cat_eye_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = addAttribute(m_pupil_color_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    status = addAttribute(m_ior_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = addAttribute(m_specular_roughness);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = addAttribute(m_iris_depth);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = addAttribute(m_enable_pref);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    status = addAttribute(m_out_color_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    // Each of these calls makes a change of the input mark outColor dirty. compute reads only
    // pupilColor, but all thirteen inputs are declared, so that whatever depends on outColor is
    // told about a change of, say, irisScaleX too.
    status = attributeAffects(m_gaze_locator_attr, m_out_color_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = attributeAffects(m_eye_pivot_attr, m_out_color_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = attributeAffects(m_iris_scale_x_attr, m_out_color_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = attributeAffects(m_iris_scale_y_attr, m_out_color_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = attributeAffects(m_pupil_scale_x_attr, m_out_color_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = attributeAffects(m_pupil_scale_y_attr, m_out_color_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = attributeAffects(m_cat_eye_attr, m_out_color_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = attributeAffects(m_pupil_color_attr, m_out_color_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    status = attributeAffects(m_ior_attr, m_out_color_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = attributeAffects(m_specular_roughness, m_out_color_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = attributeAffects(m_iris_depth, m_out_color_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = attributeAffects(m_texture_file_attr, m_out_color_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);
    status = attributeAffects(m_enable_pref, m_out_color_attr);
    CHECK_MSTATUS_AND_RETURN_IT(status);

    return status;
}

// outColor is the pupil colour. Every other plug, outColor's children included, is left to
// the host.
MStatus EyeShaderNode::compute(const MPlug& plug, MDataBlock& data) {
    // Returned unchanged for any plug but outColor; it tells Maya that this node does not compute
    // the plug.
    MStatus status = MStatus::kUnknownParameter;

    if (plug == m_out_color_attr) {
        // Asking for the input value also makes Maya evaluate whatever is connected to pupilColor.
        MDataHandle pupil_color = data.inputValue(m_pupil_color_attr, &status);
        // CHECK_MSTATUS only reports and execution goes on, so the status compute finally returns
        // for outColor is that of setClean.
        CHECK_MSTATUS(status);
        const MFloatVector color = pupil_color.asFloatVector();

        // Writing the compound's value sets its three children as well.
        MDataHandle out_color = data.outputValue(m_out_color_attr, &status);
        CHECK_MSTATUS(status);
        out_color.asFloatVector() = color;
        // Without this the plug would stay dirty and be computed again on the next request.
        status = data.setClean(plug);
        CHECK_MSTATUS(status);
    }
    return status;
}
